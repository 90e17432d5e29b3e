/*
 * Builds a competence's per-unit summary in one accumulator keyed by CNPJ, UG and UO. The data
 * comes from one of two sources: the rows the export already loaded, summed in memory by
 * SomasDasTabelas, or one grouped statement per work table through lerDoBanco. CalcularResumo
 * tries the loaded rows first. If any table's keys or descriptions might group differently in the
 * engine, it throws the partial sums away and runs the statements instead. The lines are then
 * sorted, each managing unit's line gets its budget units' totals added, and the general total
 * adds up only the managing units' lines.
 */
#include "resumo/ResumoCompetencia.h"

#include "db/ComoOBanco.h"
#include "db/RegistroSql.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "resumo/TabelasEnviadas.h"

#include <QHash>

namespace {

using Chave = QString; // CNPJ|UG|UO (UO empty for the managing unit's own records)

// The bars keep the parts apart: CNPJ "1" with UG "23" gives "1|23|", while CNPJ "12" with UG "3"
// gives "12|3|". A managing unit's key ends in the bar, since uo defaults to empty.
Chave chave(const QString &cnpj, const QString &ug, const QString &uo = QString())
{
    return cnpj + QLatin1Char('|') + ug + QLatin1Char('|') + uo;
}

struct Acumulador {
    QHash<Chave, LinhaResumo> linhas;

    // QHash's operator[] creates a default line the first time a key is seen. The identifying
    // fields are written on every call, so a new line carries them and an existing one keeps the
    // same values.
    LinhaResumo &linha(const QString &cnpj, const QString &ug, const QString &uo)
    {
        LinhaResumo &l = linhas[chave(cnpj, ug, uo)];
        l.cnpj = cnpj;
        l.ug = ug;
        l.uo = uo;
        return l;
    }
    // Without comUO the row's UO is not read, and the line is the managing unit's, keyed with an
    // empty UO.
    LinhaResumo &linha(const RowSet &r, bool comUO)
    {
        return linha(r.texto(QStringLiteral("CNPJ")), r.texto(QStringLiteral("UG")),
                     comUO ? r.texto(QStringLiteral("UO")) : QString());
    }
};

// Runs a grouped statement on one work table and hands every row to the given step.
template <typename Passo>
void lerAgrupado(const QString &colunas, const QString &tabela, const QString &condicao,
                 const QString &agrupamento, const QString &competencia, Passo passo)
{
    // Only the competence is bound as a parameter. The columns, table, condition and grouping are
    // pasted into the text, and here they all come from constant strings in this file.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE COMPETENCIA = ?").arg(colunas, tabela);
    if (!condicao.isEmpty())
        sql += QStringLiteral(" AND ") + condicao;
    sql += QStringLiteral(" GROUP BY ") + agrupamento;
    RowSet r = RowSet::abrir(sql, {competencia});
    for (r.first(); !r.eof(); r.next())
        passo(r);
}

void lerUnidades(Acumulador &a, const QString &competencia)
{
    // 010 rows count toward the managing unit's line and 020 rows toward each budget unit's line.
    // MAX keeps a single description when a unit's rows disagree.
    lerAgrupado(QStringLiteral("CNPJ, UG, MAX(DESCRICAO) AS DESCRICAO, COUNT(*) AS N"),
                QStringLiteral("ECONTAS_010"), {}, QStringLiteral("CNPJ, UG"), competencia, [&](RowSet &r) {
                    LinhaResumo &l = a.linha(r, false);
                    l.descricao = r.texto(QStringLiteral("DESCRICAO"));
                    l.totais.registros[0] += r.inteiro(QStringLiteral("N"));
                });
    lerAgrupado(QStringLiteral("CNPJ, UG, UO, MAX(DESCRICAO) AS DESCRICAO, COUNT(*) AS N"),
                QStringLiteral("ECONTAS_020"), {}, QStringLiteral("CNPJ, UG, UO"), competencia,
                [&](RowSet &r) {
                    LinhaResumo &l = a.linha(r, true);
                    l.descricao = r.texto(QStringLiteral("DESCRICAO"));
                    l.totais.registros[1] += r.inteiro(QStringLiteral("N"));
                });
}

void lerContagem(Acumulador &a, const QString &competencia, const QString &tabela, int tipo,
                 const QString &condicao = QString())
{
    lerAgrupado(QStringLiteral("CNPJ, UG, UO, COUNT(*) AS N"), tabela, condicao,
                QStringLiteral("CNPJ, UG, UO"), competencia, [&](RowSet &r) {
                    // tipo indexes the seven registros slots: 2 for 030, 3 for 040 and 6 for 043.
                    a.linha(r, true).totais.registros[tipo] += r.inteiro(QStringLiteral("N"));
                });
}

void lerPagamentos(Acumulador &a, const QString &competencia)
{
    // Each amount as the file carries it (in cents, ROUND takes halves away from zero), then added up.
    lerAgrupado(
        QStringLiteral("CNPJ, UG, UO, TIPOPAGTO, COUNT(*) AS N, SUM(ROUND(REMUNBASE, 2)) AS REMUNBASE, "
                       "SUM(ROUND(TOTGRATFUNC, 2)) AS TOTGRATFUNC, SUM(ROUND(TOTOUTREMU, 2)) AS TOTOUTREMU, "
                       "SUM(ROUND(TOTDESC, 2)) AS TOTDESC, SUM(ROUND(CONTRIBPREV, 2)) AS CONTRIBPREV, "
                       "SUM(ROUND(IRRF, 2)) AS IRRF"),
        QStringLiteral("ECONTAS_041"), {}, QStringLiteral("CNPJ, UG, UO, TIPOPAGTO"), competencia,
        [&](RowSet &r) {
            // Grouping by TIPOPAGTO gives a unit one row per payment type, so every field is added
            // to, never set. For example, 3 type-1 and 2 type-2 payments end as registros[4] 5 and
            // pagamentosPorTipo {1: 3, 2: 2}.
            TotaisResumo &t = a.linha(r, true).totais;
            const int n = r.inteiro(QStringLiteral("N"));
            t.registros[4] += n;
            t.pagamentosPorTipo[r.inteiro(QStringLiteral("TIPOPAGTO"))] += n;
            t.remuneracaoBase += r.dinheiro(QStringLiteral("REMUNBASE"));
            t.gratificacoes += r.dinheiro(QStringLiteral("TOTGRATFUNC"));
            t.outrasRemuneracoes += r.dinheiro(QStringLiteral("TOTOUTREMU"));
            t.descontos += r.dinheiro(QStringLiteral("TOTDESC"));
            t.contribuicaoPrevidenciaria += r.dinheiro(QStringLiteral("CONTRIBPREV"));
            t.irrf += r.dinheiro(QStringLiteral("IRRF"));
        });
}

void lerDiarias(Acumulador &a, const QString &competencia)
{
    lerAgrupado(QStringLiteral("CNPJ, UG, UO, COUNT(*) AS N, SUM(ROUND(VALOR, 2)) AS VALOR"),
                QStringLiteral("ECONTAS_042"), {}, QStringLiteral("CNPJ, UG, UO"), competencia,
                [&](RowSet &r) {
                    TotaisResumo &t = a.linha(r, true).totais;
                    const int n = r.inteiro(QStringLiteral("N"));
                    // The same count goes both to the 042 record total and to the daily allowances
                    // printed beside their value.
                    t.registros[5] += n;
                    t.diarias += n;
                    t.valorDiarias += r.dinheiro(QStringLiteral("VALOR"));
                });
}

// The same sums made from the rows the export loaded, one walk per table. Grouping them here gives the
// engine's groups only when every key is a plain code (AgrupaComoOBanco) and each unit's rows carry one
// description (the engine's MAX would choose among several by its collation); otherwise nothing.
class SomasDasTabelas {
public:
    explicit SomasDasTabelas(Acumulador &a) : m_a(a) {}

    // Fails when a unit's later row has a description that is neither the same cell as its first
    // row's nor an equal value by MesmoValor. In that case the engine's MAX could pick a different
    // description, so the whole in-memory path is abandoned.
    bool unidades(const RowSet &t, int tipo, bool comUO)
    {
        const int descricao = t.indiceCampoObrigatorio(QStringLiteral("DESCRICAO"));
        QHash<Chave, int> primeiraLinha; // each unit's first row, whose description the others repeat
        return paraCada(t, comUO, [&](int l, LinhaResumo &linha) {
            const Chave unidade = chave(linha.cnpj, linha.ug, linha.uo);
            const auto primeira = primeiraLinha.constFind(unidade);
            if (primeira == primeiraLinha.constEnd())
                primeiraLinha.insert(unidade, l);
            else if (!t.mesmaCelula(*primeira, l, descricao) &&
                     !MesmoValor(t.valorEm(*primeira, descricao), t.valorEm(l, descricao)))
                return false;
            linha.descricao = t.textoEm(l, descricao);
            ++linha.totais.registros[tipo];
            return true;
        });
    }
    bool contagem(const RowSet &t, int tipo)
    {
        return paraCada(t, true, [&](int, LinhaResumo &linha) {
            ++linha.totais.registros[tipo];
            return true;
        });
    }
    bool pagamentos(const RowSet &t)
    {
        const int tipo = t.indiceCampoObrigatorio(QStringLiteral("TIPOPAGTO"));
        // Each column index is paired with the field it adds into, so one loop sums all six
        // amounts. Each amount goes through comoEnviado before it is added, as the statement path
        // rounds each record before its SUM.
        const std::array<std::pair<int, Dinheiro TotaisResumo::*>, 6> somas = {{
            {t.indiceCampoObrigatorio(QStringLiteral("REMUNBASE")), &TotaisResumo::remuneracaoBase},
            {t.indiceCampoObrigatorio(QStringLiteral("TOTGRATFUNC")), &TotaisResumo::gratificacoes},
            {t.indiceCampoObrigatorio(QStringLiteral("TOTOUTREMU")), &TotaisResumo::outrasRemuneracoes},
            {t.indiceCampoObrigatorio(QStringLiteral("TOTDESC")), &TotaisResumo::descontos},
            {t.indiceCampoObrigatorio(QStringLiteral("CONTRIBPREV")),
             &TotaisResumo::contribuicaoPrevidenciaria},
            {t.indiceCampoObrigatorio(QStringLiteral("IRRF")), &TotaisResumo::irrf},
        }};
        return paraCada(t, true, [&](int l, LinhaResumo &linha) {
            TotaisResumo &totais = linha.totais;
            ++totais.registros[4];
            ++totais.pagamentosPorTipo[t.valorEm(l, tipo).toInt()];
            for (const auto &[coluna, campo] : somas)
                totais.*campo += Dinheiro::deVariant(t.valorEm(l, coluna)).comoEnviado();
            return true;
        });
    }
    bool diarias(const RowSet &t)
    {
        const int valor = t.indiceCampoObrigatorio(QStringLiteral("VALOR"));
        return paraCada(t, true, [&](int l, LinhaResumo &linha) {
            ++linha.totais.registros[5];
            ++linha.totais.diarias;
            linha.totais.valorDiarias += Dinheiro::deVariant(t.valorEm(l, valor)).comoEnviado();
            return true;
        });
    }
    // The items the export writes as lines: bonus type 0 or 1.
    bool itens(const RowSet &t)
    {
        const int tipo = t.indiceCampoObrigatorio(QStringLiteral("TIPOGRAT"));
        return paraCada(t, true, [&](int l, LinhaResumo &linha) {
            const QVariant v = t.valorEm(l, tipo);
            // NULL is excluded first because toInt would turn it into 0. This keeps the count in
            // line with the statement path's TIPOGRAT IN (0, 1), which no NULL satisfies.
            if (!v.isNull() && (v.toInt() == 0 || v.toInt() == 1))
                ++linha.totais.registros[6];
            return true;
        });
    }

private:
    // The key check comes before any row is added, so a table that fails adds nothing. A false
    // from passo stops the walk at once, but the rows already added stay in the accumulator.
    template <typename Passo> bool paraCada(const RowSet &t, bool comUO, Passo passo)
    {
        QStringList chaves{QStringLiteral("CNPJ"), QStringLiteral("UG")};
        if (comUO)
            chaves << QStringLiteral("UO");
        if (!AgrupaComoOBanco(t, chaves))
            return false;
        const int cnpj = t.indiceCampoObrigatorio(QStringLiteral("CNPJ"));
        const int ug = t.indiceCampoObrigatorio(QStringLiteral("UG"));
        const int uo = comUO ? t.indiceCampoObrigatorio(QStringLiteral("UO")) : -1;
        for (int l = 0; l < t.quantidadeLinhas(); ++l) {
            LinhaResumo &linha =
                m_a.linha(t.textoEm(l, cnpj), t.textoEm(l, ug), comUO ? t.textoEm(l, uo) : QString());
            if (!passo(l, linha))
                return false;
        }
        return true;
    }
    Acumulador &m_a;
};

// The && chain stops at the first table that fails: later tables go unsummed while earlier ones
// stay in the accumulator. The caller must therefore reset it before falling back.
bool somarDasTabelas(Acumulador &a, const TabelasEnviadas &t)
{
    SomasDasTabelas somas(a);
    return somas.unidades(t.t010, 0, false) && somas.unidades(t.t020, 1, true) && somas.contagem(t.t030, 2) &&
           somas.contagem(t.t040, 3) && somas.pagamentos(t.t041) && somas.diarias(t.t042) &&
           somas.itens(t.t043);
}

// Uses the same record-type slots as somarDasTabelas. For 043, only bonus types 0 and 1 are
// counted, the lines the export writes.
void lerDoBanco(Acumulador &a, const QString &competencia)
{
    lerUnidades(a, competencia);
    lerContagem(a, competencia, QStringLiteral("ECONTAS_030"), 2);
    lerContagem(a, competencia, QStringLiteral("ECONTAS_040"), 3);
    lerPagamentos(a, competencia);
    lerDiarias(a, competencia);
    lerContagem(a, competencia, QStringLiteral("ECONTAS_043"), 6, QStringLiteral("TIPOGRAT IN (0, 1)"));
}

// Managing units by code, each followed by its budget units by code; the managing unit's line adds up
// everything below it.
QList<LinhaResumo> ordenarComTotaisDasGestoras(const QHash<Chave, LinhaResumo> &linhas)
{
    // The key puts UG before CNPJ, so the map orders lines by UG code as text. A managing unit's
    // key, ending at the bar, sorts just before its budget units' keys, as in "01|X|" before
    // "01|X|0101".
    QMap<Chave, LinhaResumo> ordenadas;
    for (const LinhaResumo &l : linhas)
        ordenadas.insert(chave(l.ug, l.cnpj, l.uo), l);
    for (const LinhaResumo &l : linhas) {
        if (l.eUnidadeGestora())
            continue;
        // operator[] creates the managing unit's line when no 010 row gave it one, so every budget
        // unit has a parent line. Such a parent has CNPJ and UG but an empty description.
        LinhaResumo &gestora = ordenadas[chave(l.ug, l.cnpj)];
        gestora.cnpj = l.cnpj;
        gestora.ug = l.ug;
        // For example, a UG line with 010 count 1 and two UOs with 040 counts 10 and 5 ends with
        // registros[0] 1 and registros[3] 15.
        gestora.totais.somar(l.totais);
    }
    return ordenadas.values();
}

} // namespace

void TotaisResumo::somar(const TotaisResumo &outro)
{
    for (size_t i = 0; i < registros.size(); ++i)
        registros[i] += outro.registros[i];
    // Payment counts are merged type by type, adding any type this side did not have yet.
    for (auto it = outro.pagamentosPorTipo.cbegin(); it != outro.pagamentosPorTipo.cend(); ++it)
        pagamentosPorTipo[it.key()] += it.value();
    remuneracaoBase += outro.remuneracaoBase;
    gratificacoes += outro.gratificacoes;
    outrasRemuneracoes += outro.outrasRemuneracoes;
    descontos += outro.descontos;
    contribuicaoPrevidenciaria += outro.contribuicaoPrevidenciaria;
    irrf += outro.irrf;
    diarias += outro.diarias;
    valorDiarias += outro.valorDiarias;
}

ResumoCompetencia CalcularResumo(const QString &competencia, const TabelasEnviadas *tabelas)
{
    Acumulador a;
    // Without the reset, tables summed before the failing one would be counted again by the
    // statements.
    if (tabelas && !somarDasTabelas(a, *tabelas)) {
        a = Acumulador();
        RegistrarDesvio(lcEcontasResumo(),
                        QStringLiteral("Resumo lido do banco: um código de unidade não se agrupa aqui como "
                                       "no banco, ou uma unidade tem duas descrições"));
        tabelas = nullptr;
    }
    if (!tabelas)
        lerDoBanco(a, competencia);

    ResumoCompetencia resumo;
    resumo.competencia = competencia;
    resumo.linhas = ordenarComTotaisDasGestoras(a.linhas);
    // Only managing units' lines are added, since each already holds its budget units' totals;
    // adding the budget lines too would count them twice.
    for (const LinhaResumo &l : resumo.linhas)
        if (l.eUnidadeGestora())
            resumo.geral.somar(l.totais);
    return resumo;
}
