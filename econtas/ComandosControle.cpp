/*
 * Maintains the CTRL_TCMTPA control rows of each competence and checks whether a month's payroll
 * sheets are closed. Sheet codes are found in the engine's catalogue by the names of the XX02 and
 * KVB006 tables, validated through Sql before being pasted into table names, and read back as
 * texts. InserirControlesTCMPA adds a control row per regular month sheet not yet listed,
 * CarimbarControle stamps a step's date, and Folhafechada, consultaFechamentoFolhas and
 * Gravar_Status_Fec read or change the FECHAMENTO mark of the department tables.
 */
#include "econtas/ComandosControle.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "common/Relogio.h"
#include "common/uUtil.h"
#include "db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

namespace TComandosSql {

void CarimbarControle(CarimboControle carimbo, const QString &competencia, const QString &usuario)
{
    // Criticas and Geracao pick their own columns; any other value stamps DT_EXPORTACAO.
    const QString coluna = carimbo == CarimboControle::Criticas  ? QStringLiteral("DT_CRITICAS")
                           : carimbo == CarimboControle::Geracao ? QStringLiteral("DT_GERACAO")
                                                                 : QStringLiteral("DT_EXPORTACAO");
    // The bound values follow the markers: today's date at midnight for the chosen column, then
    // USUARIO, then MES_ANO; each Atribuicoes has one column, so its empty separator is never
    // written.
    Sql::Executar(QStringLiteral("UPDATE CTRL_TCMTPA SET %1 = ?, %2 WHERE %3")
                      .arg(coluna,
                           Sql::Atribuicoes(QStringLiteral("CTRL_TCMTPA"), {QStringLiteral("USUARIO")}, {}),
                           Sql::Atribuicoes(QStringLiteral("CTRL_TCMTPA"), {QStringLiteral("MES_ANO")}, {})),
                  {QDateTime(Hoje(), QTime(0, 0)), usuario, competencia});
}

RowSet CarregarCliente()
{
    return comPrefixo(QStringLiteral("Error ao acessa a tabela de clientes. "),
                      [] { return RowSet::abrir(QStringLiteral("SELECT * FROM KVB003")); });
}

void CarregaControles(const QString &pAno, const QString &pCnpj)
{
    InserirControlesTCMPA(pAno, pCnpj);
}

QString SqlMesesComFolhaRegular()
{
    QStringList meses;
    // Each month code is quoted so the list can go into the IN clause.
    for (const QString &mes : MESES)
        meses << Sql::Q(mes);
    // Keeps catalogue tables whose name contains XX02 and whose three-character code is a month
    // code, that is the regular monthly sheets and not the extra ones.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT (SUBSTRING(RDB$RELATION_NAME FROM 9 FOR 3)) TABELA"),
        QStringLiteral("  FROM RDB$RELATION_FIELDS"),
        QStringLiteral(" WHERE RDB$RELATION_NAME LIKE %1").arg(Sql::Q(QStringLiteral("%XX02%"))),
        QStringLiteral("   AND SUBSTRING(SUBSTRING(RDB$RELATION_NAME FROM 9 FOR 3) FROM 1 FOR 3) IN (%1)")
            .arg(meses.join(',')),
    });
}

void InserirControlesTCMPA(const QString &pAno, const QString &pCnpj)
{
    QSet<QString> existentes;
    // Existing competences are read first so each is inserted only once.
    RowSet controle = RowSet::abrir(QStringLiteral("SELECT MES_ANO FROM CTRL_TCMTPA"));
    for (controle.first(); !controle.eof(); controle.next())
        existentes.insert(controle.texto(QStringLiteral("MES_ANO")));

    RowSet folhas = RowSet::abrir(SqlMesesComFolhaRegular());
    for (folhas.first(); !folhas.eof(); folhas.next()) {
        // The month number of the sheet code followed by the year gives the MMYYYY key.
        const QString mesAno = NumeroMesDoCodigo(folhas.texto(QStringLiteral("TABELA"))) + pAno;
        if (existentes.contains(mesAno))
            continue;
        // Each insert runs on its own, with no guard opened here; GERAL starts as F.
        Sql::Executar(
            Sql::Insercao(QStringLiteral("CTRL_TCMTPA"),
                          {QStringLiteral("MES_ANO"), QStringLiteral("CNPJ"), QStringLiteral("GERAL")}),
            {mesAno, pCnpj, QStringLiteral("F")});
        // Recorded so a repeated code in the same pass is not inserted twice.
        existentes.insert(mesAno);
    }
}

QString SqlControleTcmPA(const QString &pAno)
{
    static const QStringList legendas = {
        QStringLiteral("Janeiro de "), QStringLiteral("Fevereiro de "), QStringLiteral("Março de "),
        QStringLiteral("Abril de "),   QStringLiteral("Maio de "),      QStringLiteral("Junho de "),
        QStringLiteral("Julho de "),   QStringLiteral("Agosto de "),    QStringLiteral("Setembro de "),
        QStringLiteral("Outubro de "), QStringLiteral("Novembro de "),  QStringLiteral("Dezembro de "),
    };
    // Builds a CASE that turns the first two characters into a month name followed by the year.
    QStringList linhas = {QStringLiteral("SELECT CASE SUBSTRING(mes_ano FROM 1 FOR 2)")};
    // i + 1 padded to two digits: i = 2 gives '03', so 032024 reads Março de 2024.
    for (int i = 0; i < legendas.size(); ++i)
        linhas << QStringLiteral("         WHEN %1 THEN %2 || SUBSTRING(mes_ano FROM 3 FOR 4)")
                      .arg(Sql::Q(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                           Sql::Q(legendas[i]));
    // Only rows whose characters 3 to 6 equal the year are listed, ordered by competence and CNPJ.
    linhas << QStringLiteral("       END AS competencia") << QStringLiteral("      ,geral             ")
           << QStringLiteral("      ,cnpj              ") << QStringLiteral("      ,dt_criticas       ")
           << QStringLiteral("      ,dt_geracao        ") << QStringLiteral("      ,dt_exportacao     ")
           << QStringLiteral("      ,mes_ano           ") << QStringLiteral("  FROM CTRL_TCMTPA       ")
           << QStringLiteral(" WHERE SUBSTRING(mes_ano FROM 3 FOR 4) = %1").arg(Sql::Q(pAno))
           << QStringLiteral(" ORDER BY mes_ano, cnpj");
    return Sql::Documentado(linhas);
}

RowSet ControleTcmPA(const QString &pAno)
{
    try {
        return RowSet::abrir(SqlControleTcmPA(pAno));
    } catch (const Falha &f) {
        // A load failure is shown to the operator with its message, and an empty RowSet is
        // returned instead of raising.
        Operador().aviso(
            QStringLiteral("Tovrin Sistemas"),
            QStringLiteral("Não foi possível carregar <CTRL_TCMTPA>, contate a Tovrin Sistemas!") +
                QChar(13) + f.mensagem());
        return RowSet();
    }
}

QStringList FolhasDoMes(const QString &pMes)
{
    // pMes is validated first because it is pasted into the last LIKE pattern as well.
    const QString letra = LetraDoMes(Sql::ValidarMes(pMes));
    // Picks tables whose names contain XX02 and either the month letter followed by C, Y or Z, or
    // the month code itself, so regular and extra sheets are both returned.
    const QString sql = Sql::Documentado({
        QStringLiteral("SELECT DISTINCT (SUBSTRING(RDB$RELATION_NAME FROM 9 FOR 3)) TABELA"),
        QStringLiteral(" FROM RDB$RELATION_FIELDS"),
        QStringLiteral("WHERE (RDB$RELATION_NAME LIKE %1)").arg(Sql::Q(QStringLiteral("%XX02%"))),
        QStringLiteral("  AND ((RDB$RELATION_NAME LIKE %1)")
            .arg(Sql::Q(QStringLiteral("%") + letra + QStringLiteral("C%"))),
        QStringLiteral("   OR (RDB$RELATION_NAME LIKE %1)")
            .arg(Sql::Q(QStringLiteral("%") + letra + QStringLiteral("Y%"))),
        QStringLiteral("   OR (RDB$RELATION_NAME LIKE %1)")
            .arg(Sql::Q(QStringLiteral("%") + letra + QStringLiteral("Z%"))),
        QStringLiteral("   OR (RDB$RELATION_NAME LIKE %1))")
            .arg(Sql::Q(QStringLiteral("%") + pMes + QStringLiteral("%"))),
    });
    QStringList folhas;
    RowSet consulta = RowSet::abrir(sql);
    for (consulta.first(); !consulta.eof(); consulta.next())
        folhas << consulta.texto(QStringLiteral("TABELA"));
    return folhas;
}

void consultaFechamentoFolhas(const QString &pMes)
{
    // The first open sheet stops the generation: the operator is told and Abortar is raised; a
    // month with no sheets passes.
    for (const QString &folha : FolhasDoMes(pMes)) {
        if (Folhafechada(folha))
            continue;
        const QString texto = QStringLiteral("Existem folhas abertas. Impossível geração...");
        MensagemInformacao(texto);
        throw Abortar(texto);
    }
}

bool Folhafechada(const QString &pMes)
{
    const QString folha = Sql::ValidarFolha(pMes);
    const QString sql = Sql::Documentado({
        QStringLiteral("select  pessoal.matricula, pessoal.cdsecreta ,lotacao.cdsecreta, pessoal.obs, "
                       "lotacao.cdsecreta, lotacao.cdsetor, lotacao.fechamento "),
        QStringLiteral("from kvb001") + folha + QStringLiteral(" pessoal "),
        QStringLiteral(" INNER JOIN KVBDXX02") + folha + QStringLiteral(" FOLHA "),
        QStringLiteral("on (pessoal.MATRICULA = FOLHA.MATRICULA) "),
        QStringLiteral("inner join kvb006") + folha + QStringLiteral(" lotacao "),
        QStringLiteral("on (pessoal.cdsecreta = lotacao.cdsecreta) "),
        QStringLiteral("where (pessoal.cdsetor = lotacao.cdsetor) AND (FOLHA.ATIVO = %1 ) ")
            .arg(Sql::Q(QStringLiteral("T"))),
        QStringLiteral("and lotacao.FECHAMENTO = %1").arg(Sql::Q(QStringLiteral("A"))),
    });
    // Any active employee whose department is still marked A makes the sheet open.
    bool fechada = RowSet::abrir(sql).recordCount() == 0;
    // A sheet whose department table has no rows is never reported closed.
    if (RowSet::abrir(QStringLiteral("SELECT * FROM KVB006") + folha).recordCount() == 0)
        fechada = false;
    return fechada;
}

namespace {

// The sheet codes of the month whose department table exists.
QStringList TabelasDeLotacaoDoMes(const QString &pMes)
{
    const QString letra = LetraDoMes(pMes);
    RowSet tabelas = RowSet::abrir(
        QStringLiteral("SELECT DISTINCT TRIM(RDB$RELATION_NAME) TABELA FROM RDB$RELATION_FIELDS "
                       "WHERE RDB$RELATION_NAME STARTING WITH 'KVB006'"));
    QStringList folhas;
    for (tabelas.first(); !tabelas.eof(); tabelas.next()) {
        // mid(6) drops the six-character KVB006 prefix: KVB006JAN gives JAN.
        const QString folha = tabelas.texto(QStringLiteral("TABELA")).mid(6);
        // Keeps the month itself and the extra sheets starting with its letter.
        if (folha == pMes || (Sql::EhCodigoFolhaExtra(folha) && folha.startsWith(letra)))
            folhas << folha;
    }
    return folhas;
}

} // namespace

void Gravar_Status_Fec(const QString &pval_comp, const QString &pval_rec, const QString &pmes_folha)
{
    // The sheets are listed before the transaction starts, so only the updates run inside it.
    const QStringList folhas = TabelasDeLotacaoDoMes(Sql::ValidarMes(pmes_folha));
    comPrefixo(QStringLiteral("Error Message..."), [&] {
        Sql::Transacao transacao;
        // All department tables change together: if any update raises, the guard rolls every one
        // back.
        for (const QString &folha : folhas)
            Sql::Executar(QStringLiteral("UPDATE KVB006%1 SET fechamento = %2 WHERE fechamento = %3")
                              .arg(folha, Sql::Q(pval_rec), Sql::Q(pval_comp)));
        transacao.commit();
    });
}

QString EnvLetraRetorna_Mes(const QString &pLetra)
{
    const QString mes = MesDaLetra(pLetra);
    // An unknown letter raises instead of returning an empty month.
    if (mes.isEmpty())
        throw Falha(QStringLiteral("Letra de mês inválida: \"%1\".").arg(pLetra));
    return mes;
}

} // namespace TComandosSql
