/*
 * Compares the records sent for a competence with those of the previous one and turns the
 * differences into findings. They come in the order ENTRADAS and UNIDADE, then SAIDAS, CARGOS,
 * VARIACAO and finally QUADRO. People are matched by registration with trailing blanks removed,
 * and cargos are matched by their key. Quadros totals the units and also fills the caller's list
 * of units. The maps are ordered, so findings within each group follow the key order.
 */
#include "conferencia/ComparacaoMeses.h"

#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "resumo/FormatoValores.h"

#include <QMap>
#include <QSet>

#include <cmath>

namespace {

const Dinheiro VariacaoMinima = Dinheiro::deDezMilesimos(1000'0000); // R$ 1.000,00
// Compared with a strict greater-than, like the R$ 1.000,00 limit: both limits must be exceeded.
constexpr double QuedaDoQuadro = 10.0;                               // per cent of a unit's staff

// Each registration once, with his first record 040 and the gross pay of his monthly payments over all
// of them (a 13th salary is no raise).
struct Pessoa {
    // Points into the competence's servidores list, so the map must not outlive the
    // CompetenciaEnviada it was built from.
    const ServidorEnviado *servidor = nullptr;
    Dinheiro brutoMensal;
};

QMap<QString, Pessoa> PorMatricula(const CompetenciaEnviada &c)
{
    QMap<QString, Pessoa> pessoas;
    for (const ServidorEnviado &s : c.servidores) {
        // Two records of one registration with 3.000,00 and 500,00 give one Pessoa with the first
        // record and 3.500,00.
        Pessoa &p = pessoas[SemBrancosFinais(s.matricula)];
        if (!p.servidor)
            p.servidor = &s;
        p.brutoMensal += s.brutoMensal;
    }
    return pessoas;
}

Achado DaPessoa(const QString &grupo, const ServidorEnviado &s, const QString &valor, const QString &motivo)
{
    return {grupo, s.ug, s.uo, s.matricula, s.nome, valor, motivo};
}

void EntradasSaidasEMudancas(QList<Achado> &achados, const QMap<QString, Pessoa> &agora,
                             const QMap<QString, Pessoa> &antes, const QHash<QString, QDate> &demissoes)
{
    for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
        const ServidorEnviado &s = *it->servidor;
        const auto anterior = antes.constFind(it.key());
        // A registration absent before is only an entry; continue skips the unit check, which
        // needs a previous record.
        if (anterior == antes.constEnd()) {
            achados << DaPessoa(
                QStringLiteral("ENTRADAS"), s,
                QStringLiteral("admissão em %1").arg(s.admissao.toString(QStringLiteral("dd/MM/yyyy"))),
                QStringLiteral("não estava na competência anterior"));
            continue;
        }
        const ServidorEnviado &a = *anterior->servidor;
        // The unit is compared on the first record of each side.
        if (a.ug != s.ug || a.uo != s.uo)
            achados << DaPessoa(QStringLiteral("UNIDADE"), s,
                                QStringLiteral("de UG %1 UO %2 para UG %3 UO %4").arg(a.ug, a.uo, s.ug, s.uo),
                                QStringLiteral("mudou de unidade desde a competência anterior"));
    }
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (agora.contains(it.key()))
            continue;
        const ServidorEnviado &a = *it->servidor;
        // The leaving person's own dismissal date comes first, then the date looked up by trimmed
        // registration in demissoes. With neither, the finding asks the clerk to check the
        // sending.
        const QDate demissao = a.demissao.isValid() ? a.demissao : demissoes.value(it.key());
        achados << (demissao.isValid()
                        ? DaPessoa(QStringLiteral("SAIDAS"), a,
                                   QStringLiteral("demissão em %1")
                                       .arg(demissao.toString(QStringLiteral("dd/MM/yyyy"))),
                                   QStringLiteral("estava na competência anterior e saiu com a demissão"))
                        : DaPessoa(
                              QStringLiteral("SAIDAS"), a, QStringLiteral("sem demissão registrada"),
                              QStringLiteral("estava na competência anterior e não está nesta, sem demissão: "
                                             "confira se a lotação deixou de ser enviada por engano")));
    }
}

void Variacoes(QList<Achado> &achados, const QMap<QString, Pessoa> &agora, const QMap<QString, Pessoa> &antes,
               double limitePercentual)
{
    for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
        const auto anterior = antes.constFind(it.key());
        if (anterior == antes.constEnd())
            continue;
        const Dinheiro diferenca = it->brutoMensal - anterior->brutoMensal;
        const Dinheiro absoluta = diferenca < Dinheiro() ? Dinheiro() - diferenca : diferenca;
        // No previous pay makes the percentage infinite, so such a person is reported whenever the
        // change exceeds R$ 1.000,00. For example, with a limit of 20, 5.000,00 to 6.500,00 is 30%
        // and is reported as "+30,0%", while 5.000,00 to 5.900,00 (18%) is not.
        const double percentual =
            anterior->brutoMensal.eZero()
                ? INFINITY
                : 100.0 * double(absoluta.dezMilesimos()) / double(anterior->brutoMensal.dezMilesimos());
        if (absoluta <= VariacaoMinima || percentual <= limitePercentual)
            continue;
        const QString quanto =
            std::isinf(percentual)
                ? QStringLiteral("sem remuneração na competência anterior")
                : (diferenca < Dinheiro() ? QStringLiteral("-") : QStringLiteral("+")) +
                      QString::number(percentual, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
                      QLatin1Char('%');
        achados << DaPessoa(
            QStringLiteral("VARIACAO"), *it->servidor,
            QStringLiteral("de %1 para %2 (%3)")
                .arg(FormatarReais(anterior->brutoMensal), FormatarReais(it->brutoMensal), quanto),
            QStringLiteral("a remuneração bruta mensal variou mais de %1% e mais de R$ 1.000,00 desde a "
                           "competência anterior")
                .arg(QString::number(limitePercentual, 'f', 0)));
    }
}

void Cargos(QList<Achado> &achados, const CompetenciaEnviada &agora, const CompetenciaEnviada &antes)
{
    const auto comparar = [&achados](const CompetenciaEnviada &de, const CompetenciaEnviada &em,
                                     const QString &valor, const QString &motivo) {
        // Cargo keys are "ug|uo|code". The three parts fill the unit and key of the finding, and
        // the cargo's description goes where a person's name would. The keys are sorted, so
        // findings come in key order.
        QStringList chaves = de.cargos.keys();
        chaves.sort();
        for (const QString &chave : chaves)
            if (!em.cargos.contains(chave)) {
                const QStringList partes = chave.split(QLatin1Char('|'));
                achados << Achado{QStringLiteral("CARGOS"), partes[0], partes[1], partes[2],
                                  de.cargos.value(chave),   valor,     motivo};
            }
    };
    // First the cargos only in this competence, then those only in the previous one.
    comparar(agora, antes, QStringLiteral("cargo novo"),
             QStringLiteral("não estava na competência anterior"));
    comparar(antes, agora, QStringLiteral("cargo sumiu"), QStringLiteral("estava na competência anterior"));
}

QList<QuadroUnidade> Quadros(const CompetenciaEnviada &agora, const CompetenciaEnviada &antes)
{
    QMap<QString, QuadroUnidade> unidades;
    const auto somar = [&unidades](const CompetenciaEnviada &c, bool atual) {
        QSet<QString> contadas;
        for (const ServidorEnviado &s : c.servidores) {
            const QString unidade = s.ug + QLatin1Char('|') + s.uo;
            QuadroUnidade &q = unidades[unidade];
            q.ug = s.ug;
            q.uo = s.uo;
            // The description comes from the first competence that knows the unit; the current one
            // is summed first.
            if (q.descricao.isEmpty())
                q.descricao = c.unidadesOrcamentarias.value(unidade);
            // A registration counts once per unit within each competence, because the set is new
            // on each call, while bruto is added for every record. Two records of one person in
            // one unit give 1 servant and both amounts.
            const bool nova = !contadas.contains(unidade + QLatin1Char('|') + SemBrancosFinais(s.matricula));
            contadas.insert(unidade + QLatin1Char('|') + SemBrancosFinais(s.matricula));
            (atual ? q.servidoresAgora : q.servidoresAntes) += nova ? 1 : 0;
            (atual ? q.brutoAgora : q.brutoAntes) += s.bruto;
        }
    };
    somar(agora, true);
    somar(antes, false);
    // Units are keyed "ug|uo" in an ordered map, so the list comes in that order. A unit present
    // on one side only has zeros on the other.
    return unidades.values();
}

} // namespace

QList<Achado> CompararComAnterior(const CompetenciaEnviada &agora, const CompetenciaEnviada &antes,
                                  const QHash<QString, QDate> &demissoes, double limitePercentual,
                                  QList<QuadroUnidade> &unidades)
{
    const QMap<QString, Pessoa> pessoasAgora = PorMatricula(agora);
    const QMap<QString, Pessoa> pessoasAntes = PorMatricula(antes);
    QList<Achado> achados;
    EntradasSaidasEMudancas(achados, pessoasAgora, pessoasAntes, demissoes);
    Cargos(achados, agora, antes);
    Variacoes(achados, pessoasAgora, pessoasAntes, limitePercentual);
    unidades = Quadros(agora, antes);
    // A unit with no servants before is skipped, which also avoids dividing by zero. 20 to 17 is a
    // 15% drop and is reported; 20 to 18 is exactly 10% and is not.
    for (const QuadroUnidade &q : unidades)
        if (q.servidoresAntes > 0 &&
            100.0 * (q.servidoresAntes - q.servidoresAgora) / q.servidoresAntes > QuedaDoQuadro)
            achados << Achado{
                QStringLiteral("QUADRO"),
                q.ug,
                q.uo,
                q.uo,
                q.descricao,
                QStringLiteral("%1 → %2 servidores").arg(q.servidoresAntes).arg(q.servidoresAgora),
                QStringLiteral("a unidade perdeu mais de 10% dos servidores: confira se alguma lotação "
                               "foi marcada para não ser enviada por engano")};
    return achados;
}
