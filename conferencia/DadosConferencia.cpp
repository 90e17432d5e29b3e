/*
 * Reads a generated competence back from the ECONTAS work tables through SQL, letting the engine
 * group and order, and also reads the active provisions of the month's payroll sheets and the
 * dismissals of the leave register. LerCompetenciaEnviada fills one CompetenciaEnviada:
 * LerServidores and LerUnidadesECargos first, then LerDivergentes and LerSemServidor only when
 * complete. Each reader builds a statement and hands it to Percorrer, which wraps every row in a
 * single Celulas that looks each column's index up once. The grouped statements avoid joins to
 * grouped derived tables: they group the second table, UNION ALL it with the first, and spread
 * each group's values over its key with a window.
 */
#include "conferencia/DadosConferencia.h"

#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "db/Datas.h"
#include "db/LeituraConsulta.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "dominio/Pagamentos.h"
#include "econtas/EstadoEcontas.h"
#include "generation/ComandosTabelas.h"

#include <optional>

namespace {

// Built once, when the file's statics are set up; LerServidores uses it as the gross-pay
// expression inside its SUMs.
const QString BrutoDoPagamento = SqlProventos();

// The cells of the current row by column name; each column is looked up once per statement.
class Celulas {
public:
    // Keeps a reference to the reading, so a Celulas is only usable inside the traversal that made
    // it.
    explicit Celulas(const LeituraConsulta &leitura) : m_leitura(leitura) {}
    QString texto(const QString &campo) { return valor(campo).toString(); }
    // A NULL cell gives an invalid QDate; any other value goes through the day count to a date.
    QDate dia(const QString &campo)
    {
        const QVariant v = valor(campo);
        return v.isNull() ? QDate() : DiasParaData(VariantParaDias(v));
    }
    Dinheiro dinheiro(const QString &campo) { return Dinheiro::deVariant(valor(campo)); }
    int inteiro(const QString &campo) { return valor(campo).toInt(); }

private:
    // The first time a name is asked for, its index is fetched from the reading and kept; later
    // rows of the same statement reuse the kept index.
    QVariant valor(const QString &campo)
    {
        auto achada = m_indices.constFind(campo);
        if (achada == m_indices.constEnd())
            achada = m_indices.insert(campo, m_leitura.indice(campo));
        return m_leitura.valor(*achada);
    }
    const LeituraConsulta &m_leitura;
    QHash<QString, int> m_indices;
};

// Runs the statement and hands each row's cells to porLinha.
void Percorrer(const QString &sql, const QVariantList &valores,
               const std::function<void(Celulas &)> &porLinha)
{
    // The reading only exists inside the callback, so the Celulas is made at the first row and the
    // same one serves every later row, keeping its index cache; a statement with no rows never
    // calls porLinha.
    std::optional<Celulas> celulas;
    PercorrerConsulta(sql, valores, [&](const LeituraConsulta &leitura) {
        if (!celulas)
            celulas.emplace(leitura);
        porLinha(*celulas);
    });
}

// The work tables carry no index in an office's database, and the engine joins a grouped derived table
// by evaluating it again for each outer row. Each statement below groups its second table once, puts the
// groups beside the first table's rows in one UNION ALL, and hands each group's values to the rows of
// its key through a window partitioned by the join's key (a sort of about twice the first table's rows):
// at most one group stands in each partition, as at most one joins each row. A row whose key has a NULL
// where the join compares with "=" joins nothing, as in the join.

const QString ChaveDoServidor = QStringLiteral("CNPJ, UG, UO, MATRICULA");
// DTPAGTO is part of the partition but not of the columns compared with "=", so two NULL payment
// dates fall in one partition and still match.
const QString ChaveDoPagamento = QStringLiteral("CNPJ, UG, UO, MATRICULA, TIPOPAGTO, DTPAGTO");

// The value a row's group carries, on every row of its partition; NULL where one of the columns the
// join compares with "=" is NULL.
QString DoGrupo(const QString &coluna, const QString &particao, const QStringList &colunasIguais)
{
    // Example: DoGrupo("G_BRUTO", "CNPJ, UG, UO, MATRICULA", {CNPJ, UG, UO, MATRICULA}) gives
    // "CASE WHEN CNPJ IS NULL OR UG IS NULL OR UO IS NULL OR MATRICULA IS NULL THEN NULL ELSE
    // MAX(G_BRUTO) OVER (PARTITION BY CNPJ, UG, UO, MATRICULA) END". The first table's rows carry
    // NULL in the group columns, so MAX returns the one group row's value; the CASE is needed
    // because a partition puts NULL keys together where "=" would not.
    QStringList nulos;
    for (const QString &c : colunasIguais)
        nulos << c + QStringLiteral(" IS NULL");
    return QStringLiteral("CASE WHEN %1 THEN NULL ELSE MAX(%2) OVER (PARTITION BY %3) END")
        .arg(nulos.join(QStringLiteral(" OR ")), coluna, particao);
}

// A NULL typed as the named column, so both branches of a UNION ALL agree on each column's type
// where one branch has nothing to put.
QString NuloComo(const QString &tabela, const QString &coluna)
{
    return QStringLiteral("CAST(NULL AS TYPE OF COLUMN %1.%2)").arg(tabela, coluna);
}

// The staff, each with his payments added up in the same statement (040 left-joined to 041 grouped by
// staff member).
void LerServidores(CompetenciaEnviada &c, bool completa)
{
    // CPF, PISPASEP and DTNASC are selected only for a complete reading; the row callback reads
    // them under the same condition, since they are absent from the statement otherwise.
    QStringList colunas040 = {"NOME", "DTADMISSAO", "DTDEMISSAO"};
    if (completa)
        colunas040 << QStringList{"CPF", "PISPASEP", "DTNASC"};
    QStringList nulos040;
    for (const QString &coluna : colunas040)
        nulos040 << NuloComo(QStringLiteral("ECONTAS_040"), coluna);
    const QStringList chave = ChaveDoServidor.split(QStringLiteral(", "));
    QStringList doGrupo;
    for (const QString &coluna : {"BRUTO", "BRUTOMENSAL", "DESCONTOS", "CODCARGO"})
        doGrupo << DoGrupo(QStringLiteral("G_") + coluna, ChaveDoServidor, chave) + QStringLiteral(" AS ") +
                       coluna;
    // The 040 branch's group columns are NULL of this numeric type, matching what the 041 branch's
    // sums put in the same places.
    const QString numero = QStringLiteral("CAST(NULL AS NUMERIC(18,4))");
    // ORIGEM 0 marks 040 rows and 1 the grouped 041 rows; the outer WHERE ORIGEM = 0 drops the
    // group rows only after the window has copied their values, so a staff member without payments
    // stays, with NULL totals, as in a left join. The last arg fills %8, the monthly payment type
    // code.
    const QString sql =
        QStringLiteral("SELECT %1, %2, BRUTO, BRUTOMENSAL, DESCONTOS, CODCARGO FROM ("
                       "SELECT u.*, %3 FROM ("
                       "SELECT 0 AS ORIGEM, %1, %2, %4 AS G_BRUTO, %4 AS G_BRUTOMENSAL, %4 AS G_DESCONTOS, "
                       "%5 AS G_CODCARGO FROM ECONTAS_040 WHERE COMPETENCIA = ? UNION ALL "
                       "SELECT 1, %1, %6, SUM(%7), SUM(CASE WHEN TIPOPAGTO = %8 THEN %7 ELSE 0 END), "
                       "SUM(COALESCE(TOTDESC, 0)), MIN(CODCARGO) FROM ECONTAS_041 WHERE COMPETENCIA = ? "
                       "GROUP BY %1) u) x WHERE ORIGEM = 0 ORDER BY UG, UO, MATRICULA")
            .arg(ChaveDoServidor, colunas040.join(QStringLiteral(", ")), doGrupo.join(QStringLiteral(", ")),
                 numero, NuloComo(QStringLiteral("ECONTAS_041"), QStringLiteral("CODCARGO")),
                 nulos040.join(QStringLiteral(", ")), BrutoDoPagamento)
            .arg(CodigoDoTipo(TipoPagamento::Mensal));
    // One parameter per branch: both branches filter by the same competence.
    Percorrer(sql, {c.competencia, c.competencia}, [&c, completa](Celulas &linha) {
        ServidorEnviado s;
        s.cnpj = linha.texto(QStringLiteral("CNPJ"));
        s.ug = linha.texto(QStringLiteral("UG"));
        s.uo = linha.texto(QStringLiteral("UO"));
        s.matricula = linha.texto(QStringLiteral("MATRICULA"));
        s.nome = linha.texto(QStringLiteral("NOME"));
        s.admissao = linha.dia(QStringLiteral("DTADMISSAO"));
        s.demissao = linha.dia(QStringLiteral("DTDEMISSAO"));
        if (completa) {
            s.cpf = linha.texto(QStringLiteral("CPF"));
            s.pispasep = linha.texto(QStringLiteral("PISPASEP"));
            s.nascimento = linha.dia(QStringLiteral("DTNASC"));
        }
        s.bruto = linha.dinheiro(QStringLiteral("BRUTO"));
        s.brutoMensal = linha.dinheiro(QStringLiteral("BRUTOMENSAL"));
        s.descontos = linha.dinheiro(QStringLiteral("DESCONTOS"));
        s.codcargo = linha.texto(QStringLiteral("CODCARGO"));
        c.servidores.append(s);
    });
}

// Only the payments whose totals are not what their items add up to; a payment without items adds up
// to zero (041 left-joined to 043 grouped by payment; the payment date joins as IS NOT DISTINCT FROM).
void LerDivergentes(CompetenciaEnviada &c)
{
    QStringList colunas041, nulos041, somas, doGrupo, diferencas, itens;
    // These five columns are compared with "=": a NULL in any of them leaves the item totals NULL
    // (then zero), while a NULL DTPAGTO does not.
    const QStringList iguais = {"CNPJ", "UG", "UO", "MATRICULA", "TIPOPAGTO"};
    for (const ColunaTotal &t : ColunasTotais()) {
        const QString coluna = QLatin1String(t.coluna);
        colunas041 << coluna;
        nulos041 << NuloComo(QStringLiteral("ECONTAS_041"), coluna);
        somas << RegraDosTotais::SqlDoTotal(coluna);
        // COALESCE turns a payment with no item group into item totals of zero.
        doGrupo << QStringLiteral("COALESCE(%1, 0) AS ITENS_%2")
                       .arg(DoGrupo(QStringLiteral("I_") + coluna, ChaveDoPagamento, iguais), coluna);
        // A payment is kept when any of the six sent totals, NULL taken as zero, differs from its
        // items' sum.
        diferencas << QStringLiteral("COALESCE(%1, 0) <> ITENS_%1").arg(coluna);
        itens << QStringLiteral("ITENS_") + coluna;
    }
    QStringList somasNomeadas, nulosDosItens;
    for (qsizetype i = 0; i < colunas041.size(); ++i) {
        // The names of a UNION's columns come from its first branch, so the 043 branch's unnamed
        // sums land in these I_ columns by position; somas must stay in the order of colunas041.
        nulosDosItens << QStringLiteral("CAST(NULL AS NUMERIC(18,4)) AS I_") + colunas041[i];
        somasNomeadas << somas[i];
    }
    // Ordered by the payment key; the 041 branch supplies the sent totals and NULL item columns,
    // the 043 branch the key, NULL totals and the item sums.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM ("
                       "SELECT u.*, %4 FROM ("
                       "SELECT 0 AS ORIGEM, %1, %2, %5 FROM ECONTAS_041 WHERE COMPETENCIA = ? UNION ALL "
                       "SELECT 1, %1, %6, %7 FROM ECONTAS_043 WHERE COMPETENCIA = ? GROUP BY %1) u) x "
                       "WHERE ORIGEM = 0 AND (%8) "
                       "ORDER BY UG, UO, MATRICULA, TIPOPAGTO, DTPAGTO")
            .arg(ChaveDoPagamento, colunas041.join(QStringLiteral(", ")), itens.join(QStringLiteral(", ")),
                 doGrupo.join(QStringLiteral(", ")), nulosDosItens.join(QStringLiteral(", ")),
                 nulos041.join(QStringLiteral(", ")), somasNomeadas.join(QStringLiteral(", ")),
                 diferencas.join(QStringLiteral(" OR ")));
    Percorrer(sql, {c.competencia, c.competencia}, [&c](Celulas &linha) {
        PagamentoDivergente p;
        p.ug = linha.texto(QStringLiteral("UG"));
        p.uo = linha.texto(QStringLiteral("UO"));
        p.matricula = linha.texto(QStringLiteral("MATRICULA"));
        p.chaveServidor = ChaveServidor(linha.texto(QStringLiteral("CNPJ")), p.ug, p.uo, p.matricula);
        p.descricao = DescricaoDoPagamento(linha.inteiro(QStringLiteral("TIPOPAGTO")),
                                           linha.dia(QStringLiteral("DTPAGTO")));
        for (const ColunaTotal &t : ColunasTotais()) {
            const QString coluna = QLatin1String(t.coluna);
            p.enviado.*t.campo = linha.dinheiro(coluna);
            p.itens.*t.campo = linha.dinheiro(QStringLiteral("ITENS_") + coluna);
        }
        c.divergentes.append(p);
    });
}

// The staff members of 041, 042 and 043 rows that have no record 040 in the same unit, once per table
// (each table's staff members once, then whether the staff member's partition holds one of 040).
void LerSemServidor(CompetenciaEnviada &c)
{
    QStringList partes;
    QVariantList valores;
    // Each of 040 to 043 contributes its distinct staff keys, one competence parameter per part,
    // four in all.
    for (const int registro : {40, 41, 42, 43}) {
        partes << QStringLiteral("SELECT DISTINCT %1 AS REGISTRO, %2 FROM ECONTAS_0%1 WHERE COMPETENCIA = ?")
                      .arg(registro)
                      .arg(ChaveDoServidor);
        valores << c.competencia;
    }
    // COM040 is 1 on every row whose key's partition holds a 040 row and NULL when any key column
    // is NULL, so "IS DISTINCT FROM 1" keeps rows with a NULL key part as having no 040.
    const QString com040 = DoGrupo(QStringLiteral("CASE WHEN REGISTRO = 40 THEN 1 ELSE 0 END"),
                                   ChaveDoServidor, ChaveDoServidor.split(QStringLiteral(", ")));
    const QString sql =
        QStringLiteral(
            "SELECT REGISTRO, UG, UO, MATRICULA FROM ("
            "SELECT u.*, %1 AS COM040 FROM (%2) u) x WHERE REGISTRO <> 40 AND COM040 IS DISTINCT FROM 1 "
            "ORDER BY UG, UO, MATRICULA, REGISTRO")
            .arg(com040, partes.join(QStringLiteral(" UNION ALL ")));
    Percorrer(sql, valores, [&c](Celulas &linha) {
        // The table name is rebuilt from the record number: REGISTRO 42 gives "ECONTAS_042".
        c.semServidor.append({QStringLiteral("ECONTAS_0%1").arg(linha.inteiro(QStringLiteral("REGISTRO"))),
                              linha.texto(QStringLiteral("UG")), linha.texto(QStringLiteral("UO")),
                              linha.texto(QStringLiteral("MATRICULA"))});
    });
}

// Plain inserts: when one key appears on two rows, the later row the engine returns overwrites the
// earlier, and these statements give no order.
void LerUnidadesECargos(CompetenciaEnviada &c)
{
    Percorrer(QStringLiteral("SELECT CNPJ, UG, DESCRICAO FROM ECONTAS_010 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  const QString ug = linha.texto(QStringLiteral("UG"));
                  c.unidadesGestoras.insert(ug, linha.texto(QStringLiteral("DESCRICAO")));
                  c.cnpjDasUnidadesGestoras.insert(ug, linha.texto(QStringLiteral("CNPJ")));
              });
    Percorrer(QStringLiteral("SELECT UG, UO, DESCRICAO FROM ECONTAS_020 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  c.unidadesOrcamentarias.insert(linha.texto(QStringLiteral("UG")) + QLatin1Char('|') +
                                                     linha.texto(QStringLiteral("UO")),
                                                 linha.texto(QStringLiteral("DESCRICAO")));
              });
    Percorrer(QStringLiteral("SELECT UG, UO, CODIGO, DESCRICAO FROM ECONTAS_030 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  c.cargos.insert(linha.texto(QStringLiteral("UG")) + QLatin1Char('|') +
                                      linha.texto(QStringLiteral("UO")) + QLatin1Char('|') +
                                      linha.texto(QStringLiteral("CODIGO")),
                                  linha.texto(QStringLiteral("DESCRICAO")));
              });
}

// The sheets of the month that pay: the month's own, the complementary sheets chosen for it and the
// 13th-salary sheets that exist.
QStringList FolhasQuePagam(const TEstadoEcontas &estado)
{
    // Starts with the month's own sheet; KVB020 adds the sheets marked GERAL = 'T' for the payroll
    // year and month.
    QStringList folhas{estado.mes_cadastro};
    const RowSet escolhidas =
        RowSet::abrir(QStringLiteral("SELECT MES FROM KVB020 WHERE ANO = ? AND NUMMES = ? AND GERAL = 'T'"),
                      {estado.ano_folha, estado.numero_mes_selecionado});
    for (int l = 0; l < escolhidas.quantidadeLinhas(); ++l)
        folhas << escolhidas.textoEm(l, 0);
    // The 13th-salary sheets of the month: its letter, then Y or Z and a digit.
    const RowSet tabelas = RowSet::abrir(
        QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH ?"),
        {QStringLiteral("KVBDXX02") + LetraDoMes(estado.mes_cadastro)});
    for (int l = 0; l < tabelas.quantidadeLinhas(); ++l) {
        // mid(8) drops the eight-character "KVBDXX02" prefix, leaving the sheet code; extra sheets
        // whose second character is 'C' are not taken.
        const QString folha = tabelas.textoEm(l, 0).mid(8);
        if (Sql::EhCodigoFolhaExtra(folha) && folha.at(1) != QLatin1Char('C'))
            folhas << folha;
    }
    // Removes duplicates, keeps only codes of a month or extra sheet whose table exists, and keeps
    // the first-seen order.
    QStringList existentes;
    for (const QString &folha : folhas)
        if (!existentes.contains(folha) && (Sql::EhCodigoMes(folha) || Sql::EhCodigoFolhaExtra(folha)) &&
            TComandosSql::VerificaSeTabelaExiste(QStringLiteral("KVBDXX02") + folha))
            existentes << folha;
    return existentes;
}

} // namespace

// The date, when valid, follows the name after a space as dd/MM/yyyy; an invalid date gives the
// name alone, and any type but 2 or 3 reads as monthly.
QString DescricaoDoPagamento(int tipo, const QDate &dia)
{
    const QString quando = dia.isValid() ? dia.toString(QStringLiteral(" dd/MM/yyyy")) : QString();
    switch (tipo) {
    case 2:
        return QStringLiteral("13º adiantamento") + quando;
    case 3:
        return QStringLiteral("13º final") + quando;
    default:
        return QStringLiteral("mensal") + quando;
    }
}

// Only the registration loses its trailing blanks, so "123  " and "123" give the same key; the
// other parts are joined as they are, separated by '|'.
QString ChaveServidor(const QString &cnpj, const QString &ug, const QString &uo, const QString &matricula)
{
    return cnpj + QLatin1Char('|') + ug + QLatin1Char('|') + uo + QLatin1Char('|') +
           SemBrancosFinais(matricula);
}

// Looks up by "ug|uo|codigo", the key LerUnidadesECargos builds; an unknown post gives an empty
// string.
QString CompetenciaEnviada::descricaoDoCargo(const QString &ug, const QString &uo,
                                             const QString &codigo) const
{
    return cargos.value(ug + QLatin1Char('|') + uo + QLatin1Char('|') + codigo);
}

// Pairs each 041 total column with its TotaisPagamento field; the same order builds the column
// lists of LerDivergentes and fills both sides of each divergent payment.
const std::array<ColunaTotal, 6> &ColunasTotais()
{
    static const std::array<ColunaTotal, 6> colunas = {{
        {"REMUNBASE", &TotaisPagamento::remuneracaoBase},
        {"TOTGRATFUNC", &TotaisPagamento::gratificacoes},
        {"TOTOUTREMU", &TotaisPagamento::outrasRemuneracoes},
        {"TOTDESC", &TotaisPagamento::descontos},
        {"CONTRIBPREV", &TotaisPagamento::contribuicao},
        {"IRRF", &TotaisPagamento::irrf},
    }};
    return colunas;
}

// Staff first, then units and posts; divergent payments and rows without a 040 only when complete.
CompetenciaEnviada LerCompetenciaEnviada(const QString &competencia, bool completa)
{
    CompetenciaEnviada c;
    c.competencia = competencia;
    LerServidores(c, completa);
    LerUnidadesECargos(c);
    if (completa) {
        LerDivergentes(c);
        LerSemServidor(c);
    }
    return c;
}

// Sums TOTPROV of the active rows of every sheet that pays, by registration; no sheet at all gives
// an empty hash without running a statement, and each sheet code passes Sql::ValidarFolha before
// entering the SQL.
QHash<QString, Dinheiro> ProventosDaFolha(const TEstadoEcontas &estado)
{
    QStringList partes;
    const QStringList folhas = FolhasQuePagam(estado);
    if (folhas.isEmpty())
        return {};
    for (const QString &folha : folhas)
        partes << QStringLiteral("SELECT MATRICULA, TOTPROV FROM KVBDXX02%1 WHERE ATIVO = 'T'")
                      .arg(Sql::ValidarFolha(folha));
    QHash<QString, Dinheiro> proventos;
    Percorrer(QStringLiteral("SELECT MATRICULA, SUM(TOTPROV) AS TOTPROV FROM (%1) f GROUP BY MATRICULA")
                  .arg(partes.join(QStringLiteral(" UNION ALL "))),
              {}, [&proventos](Celulas &linha) {
                  proventos.insert(SemBrancosFinais(linha.texto(QStringLiteral("MATRICULA"))),
                                   linha.dinheiro(QStringLiteral("TOTPROV")));
              });
    return proventos;
}

// For each registration, the latest DTINICIO among the leave rows of TIPO '2', keyed by the
// registration without trailing blanks.
QHash<QString, QDate> DemissoesRegistradas()
{
    QHash<QString, QDate> demissoes;
    Percorrer(QStringLiteral("SELECT MATRICULA, MAX(DTINICIO) AS DTINICIO FROM KVB017 WHERE TIPO = '2' "
                             "GROUP BY MATRICULA"),
              {}, [&demissoes](Celulas &linha) {
                  demissoes.insert(SemBrancosFinais(linha.texto(QStringLiteral("MATRICULA"))),
                                   linha.dia(QStringLiteral("DTINICIO")));
              });
    return demissoes;
}
