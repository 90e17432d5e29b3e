/*
 * Writes the e-Contas work tables and KVB020 through the statements kept in Comandos, each built
 * on its first use. Each record becomes a LinhaTrabalho. It is inserted at once with its table's
 * single-row insert or, after AgruparInsercoes, added to that table's TInsercaoEmBlocos. Before
 * any statement that reads or changes the tables, the held rows are sent: the 041 and 043 updates
 * send only their own table's rows, while the KVB020 statements and the ECONTAS_043 lookup send
 * all seven. m_linhasInseridas counts each row once it is handed over, whether it was sent or is
 * still held.
 */
#include "econtas/uEcontasController.h"

#include "common/Falha.h"
#include "db/Datas.h"
#include "db/RowSet.h"
#include "econtas/InsercaoEmBlocos.h"
#include "econtas/LinhasDosRegistros.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

#include <map>

namespace {

const QString PrefixoInserir = QStringLiteral("Error ao inserir e-contas. ");
const QString PrefixoDeletar = QStringLiteral("Error ao deletar e-contas. ");

// "A = ? AND B = ?" for the key of a complementary sheet.
QString Condicao(const QStringList &colunas)
{
    return Sql::Atribuicoes(QStringLiteral("KVB020"), colunas, QStringLiteral(" AND "));
}

// Column order of the KVB020 insert: the key, then GERAL, which matches the parameters chave +
// geral passed to it.
const QStringList ColunasComplementares = {"ANO", "NUMMES", "MES", "CNPJ", "GERAL"};

// The ECONTAS_041 columns that Atualizar_041 overwrites; the rest of the row is located by its
// key, not changed.
const QStringList Valores041 = {"REMUNBASE", "TOTGRATFUNC", "TOTOUTREMU", "TOTDESC",  "CONTRIBPREV", "IRRF",
                                "DEPIR",     "FUNDEB",      "SITUACAO",   "CODCARGO", "NUMPROC"};
const QStringList Valores043 = {"VALOR"};
// Same order as the QVariantList built in gravarComplementar and Deletar, because the generated
// condition takes its parameters in this order.
const QStringList ChaveComplementares = {"ANO", "NUMMES", "MES", "CNPJ"};

} // namespace

// One slot per statement, prepared on first use.
struct TEcontasController::Comandos {
    // Each slot stays empty until preparado fills it; its SQL is fixed by that first call, so each
    // slot must always be used with the same statement text.
    std::unique_ptr<Sql::Comando> atualizar041, atualizar043, atualizarComplementar, inserirComplementar,
        deletarComplementar;
    // The single-row insert of each work table, while the inserts are not grouped.
    std::map<const TabelaTrabalho *, std::unique_ptr<Sql::Comando>> insercoes;
    // Per work table, while the inserts are grouped.
    std::map<const TabelaTrabalho *, std::unique_ptr<TInsercaoEmBlocos>> blocos;
    // Set only by AgruparInsercoes and never cleared, so once on, every later row goes to the
    // blocks for the life of the controller.
    bool agrupar = false;

    static Sql::Comando &preparado(std::unique_ptr<Sql::Comando> &slot, const QString &sql)
    {
        // The sql text is used only when the slot is still empty; afterwards the prepared
        // statement is reused and the text is ignored.
        if (!slot)
            slot = std::make_unique<Sql::Comando>(sql);
        return *slot;
    }
    void gravar(const LinhaTrabalho &linha)
    {
        // A refused single insert or block addition raises its failure with PrefixoInserir in
        // front.
        comPrefixo(PrefixoInserir, [&] {
            if (agrupar)
                blocosDa(linha.tabela()).adicionar(linha.valores());
            else
                preparado(insercoes[&linha.tabela()], linha.tabela().sqlInsercao()).executar(linha.valores());
        });
    }
    TInsercaoEmBlocos &blocosDa(const TabelaTrabalho &tabela)
    {
        // operator[] makes an empty slot the first time a table is seen; the block is then built
        // with that table's grouping columns.
        std::unique_ptr<TInsercaoEmBlocos> &b = blocos[&tabela];
        if (!b)
            b = std::make_unique<TInsercaoEmBlocos>(tabela, grupoDosBlocos(tabela));
        return *b;
    }
    // A payment's items are written one after the other, and an item of the payment being written may be
    // added to: they stay held until the next payment's first item.
    static QStringList grupoDosBlocos(const TabelaTrabalho &tabela)
    {
        // Only ECONTAS_043 is grouped; every other table gets an empty list.
        if (&tabela != &TabelasTrabalho::Econtas043())
            return {};
        // The 043 key minus CODEVENTO: all event items of one payment share a group, so a held
        // item can still be replaced until another payment starts.
        QStringList grupo = tabela.chave();
        grupo.removeAll(QStringLiteral("CODEVENTO"));
        return grupo;
    }
    // Statements that read or change the work tables see every row given before them.
    void descarregar()
    {
        for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas())
            descarregar(*tabela);
    }
    // An update of one work table reads and changes that table only: the rows held for the others
    // stay for their blocks.
    void descarregar(const TabelaTrabalho &tabela)
    {
        // find, not operator[], so a table that never had blocks gets no entry and nothing is sent
        // for it.
        if (const auto b = blocos.find(&tabela); b != blocos.end())
            comPrefixo(PrefixoInserir, [&] { b->second->descarregar(); });
    }
    static void atualizarPorPagamento(std::unique_ptr<Sql::Comando> &slot, const LinhaTrabalho &linha,
                                      const QStringList &valores)
    {
        const TabelaTrabalho &tabela = linha.tabela();
        comPrefixo(PrefixoInserir, [&] {
            preparado(slot, tabela.sqlAtualizacaoPorPagamento(valores))
                .executar(linha.valores(tabela.parametrosAtualizacaoPorPagamento(valores)));
        });
    }
};

TEcontasController::TEcontasController() : m_comandos(std::make_unique<Comandos>()) {}
TEcontasController::~TEcontasController() = default;

void TEcontasController::inserirLinha(const LinhaTrabalho &linha)
{
    m_comandos->gravar(linha);
    // Counted only after gravar returns, so a refused insert is not counted; while grouping, a
    // held row is counted before it reaches the database.
    ++m_linhasInseridas[linha.tabela().nome()];
}

void TEcontasController::AgruparInsercoes()
{
    // Checked once, when grouping is turned on; without an open transaction this throws and
    // agrupar stays false.
    if (!Sql::Transacao::ativa())
        throw Falha(QStringLiteral("Inserções em blocos pedem uma transação aberta."));
    m_comandos->agrupar = true;
}

void TEcontasController::DescarregarInsercoes()
{
    m_comandos->descarregar();
}

void TEcontasController::atualizar(const TEContas41 &r)
{
    // Only ECONTAS_041's held rows are sent first, so the UPDATE can find a row that was still
    // held in its block.
    m_comandos->descarregar(TabelasTrabalho::Econtas041());
    Comandos::atualizarPorPagamento(m_comandos->atualizar041, Linha(r), Valores041);
}

// The row was stored with the calendar day of its payment date, so the key uses that same day.
void TEcontasController::atualizar(const TEContas43 &r, bool unica)
{
    const TabelaTrabalho &tabela = TabelasTrabalho::Econtas043();
    if (unica && m_comandos->agrupar) {
        const LinhaTrabalho linha = Linha(r);
        // substituir changes the held row in place; when it returns false the row is not held
        // there and the statement path below runs.
        if (m_comandos->blocosDa(tabela).substituir(linha.valores(tabela.chave()), Valores043,
                                                    linha.valores(Valores043)))
            return;
    }
    m_comandos->descarregar(tabela);
    Comandos::atualizarPorPagamento(m_comandos->atualizar043, Linha(r), Valores043);
}

void TEcontasController::gravarComplementar(const TEcontasComplementares &r)
{
    m_comandos->descarregar();
    const QVariantList chave = {r.ano(), r.nummes(), r.mes(), r.cnpj()};
    comPrefixo(PrefixoInserir, [&] {
        // An UPDATE followed by an INSERT when no row matched: the UPDATE takes GERAL first and
        // then the key, the INSERT takes the key and then GERAL.
        Sql::Comando &atualizar = Comandos::preparado(
            m_comandos->atualizarComplementar,
            QStringLiteral("UPDATE KVB020 SET %1 WHERE %2 ROWS 1")
                .arg(Sql::Atribuicoes(QStringLiteral("KVB020"), {QStringLiteral("GERAL")}, {}),
                     Condicao(ChaveComplementares)));
        atualizar.executar(QVariantList{r.geral()} + chave);
        // No row with that key, so the sheet gets a new row through the insert below, inside the
        // same prefixed block.
        if (atualizar.consulta().numRowsAffected() > 0)
            return;
        Comandos::preparado(m_comandos->inserirComplementar,
                            Sql::Insercao(QStringLiteral("KVB020"), ColunasComplementares))
            .executar(chave + QVariantList{r.geral()});
    });
}

void TEcontasController::Deletar(const TEcontasComplementares &r)
{
    m_comandos->descarregar();
    comPrefixo(PrefixoDeletar, [&] {
        // ROWS 1 removes at most one row with the key; when there is none the statement changes
        // nothing and raises nothing.
        Comandos::preparado(
            m_comandos->deletarComplementar,
            QStringLiteral("DELETE FROM KVB020 WHERE %1 ROWS 1").arg(Condicao(ChaveComplementares)))
            .executar({r.ano(), r.nummes(), r.mes(), r.cnpj()});
    });
}

QString TEcontasController::SqlValorEventoCasoExista(const QString &pCompetencia, const QString &pCNPJ,
                                                     const QString &pUG, const QString &pUO,
                                                     const QString &pMatricula, const QString &pTipopagto,
                                                     const QString &pDTpagto, const QString &pCodevento)
{
    // Every value is quoted into the text by Sql::Q rather than bound, and DTPAGTO uses plain =,
    // so a row stored without a date never matches here.
    return Sql::Documentado({
        QStringLiteral("SELECT VALOR"),
        QStringLiteral(" FROM ECONTAS_043"),
        QStringLiteral("WHERE COMPETENCIA = %1").arg(Sql::Q(pCompetencia)),
        QStringLiteral("  AND CNPJ = %1").arg(Sql::Q(pCNPJ)),
        QStringLiteral("  AND UG = %1").arg(Sql::Q(pUG)),
        QStringLiteral("  AND UO = %1").arg(Sql::Q(pUO)),
        QStringLiteral("  AND MATRICULA = %1").arg(Sql::Q(pMatricula)),
        QStringLiteral("  AND TIPOPAGTO = %1").arg(Sql::Q(pTipopagto)),
        QStringLiteral("  AND DTPAGTO = %1").arg(Sql::Q(pDTpagto)),
        QStringLiteral("  AND CODEVENTO = %1").arg(Sql::Q(pCodevento)),
    });
}

Dinheiro TEcontasController::RetornaValorEventoCasoExista(const QString &pCompetencia, const QString &pCNPJ,
                                                          const QString &pUG, const QString &pUO,
                                                          const QString &pMatricula,
                                                          const QString &pTipopagto, const QString &pDTpagto,
                                                          const QString &pCodevento)
{
    // All held rows are sent first so that an item added in this generation can be found.
    m_comandos->descarregar();
    RowSet linhas = RowSet::abrir(SqlValorEventoCasoExista(pCompetencia, pCNPJ, pUG, pUO, pMatricula,
                                                           pTipopagto, pDTpagto, pCodevento));
    linhas.first();
    // Only the first matching row is read; an empty result gives a default-constructed Dinheiro.
    return linhas.eof() ? Dinheiro() : linhas.dinheiro(QStringLiteral("VALOR"));
}
