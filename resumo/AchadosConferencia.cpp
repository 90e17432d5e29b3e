/*
 * Turns the Conferência's findings into the clerk's texts and a CSV file. A finding's level comes
 * from looking up its group code in one fixed table. The counts by level leave accepted findings
 * out, while the counts by group keep them. LinhasConferencia goes level by level, then group by
 * group in the table's order, then through the findings, so each finding lands under its group
 * whatever the list's order. The CSV keeps the list's own order.
 */
#include "resumo/AchadosConferencia.h"

#include "resumo/CsvResumo.h"
#include "resumo/FormatoValores.h"

#include <algorithm>

// Built once, on the first call, and handed out by reference, so the pointers GrupoDeCodigo
// returns into it stay valid for the rest of the run. The entries run in the report's order, all
// blocking groups before the informative ones.
const QList<GrupoAchado> &GruposAchados()
{
    using enum NivelAchado;
    static const QList<GrupoAchado> grupos = {
        {"CPF", Impeditivo, "CPF inválido"},
        {"PIS", Impeditivo, "PIS/PASEP inválido"},
        {"CNPJ", Impeditivo, "CNPJ inválido"},
        {"DATAS", Impeditivo, "Datas incoerentes"},
        {"SEM040", Impeditivo, "Registros sem o registro 040 do servidor"},
        {"TOTAIS", Impeditivo, "Totais do pagamento (041) diferentes da soma dos itens (043)"},
        {"ACUMULO", Informativo, "Mesmo CPF em várias matrículas (acúmulo de cargos)"},
        {"CADASTRO", Informativo, "Mesmo CPF com nomes ou nascimentos diferentes"},
        {"IDADE", Informativo, "Idade na admissão ou aposentadoria compulsória"},
        {"REMUNERACAO", Informativo, "Remuneração bruta zero ou descontos maiores que os proventos"},
        {"ACIMA", Informativo, "Enviado acima do que a folha pagou"},
        {"ANTERIOR", Informativo, "Competência anterior para comparar"},
        {"ENTRADAS", Informativo, "Servidores que entraram"},
        {"SAIDAS", Informativo, "Servidores que saíram"},
        {"UNIDADE", Informativo, "Servidores que mudaram de unidade gestora ou orçamentária"},
        {"CARGOS", Informativo, "Cargos que apareceram ou sumiram"},
        {"VARIACAO", Informativo, "Remuneração bruta mensal que variou além do limite"},
        {"QUADRO", Informativo, "Unidades que perderam mais de 10% dos servidores"},
    };
    return grupos;
}

// A linear scan comparing the finding's code with each entry's code; an unknown or empty code
// gives nullptr.
const GrupoAchado *GrupoDeCodigo(const QString &codigo)
{
    for (const GrupoAchado &g : GruposAchados())
        if (codigo == QLatin1String(g.codigo))
            return &g;
    return nullptr;
}

// A code missing from the table counts as Informativo, so an unknown group never blocks: grupo
// "XYZ" gives Informativo.
NivelAchado Achado::nivel() const
{
    const GrupoAchado *g = GrupoDeCodigo(grupo);
    return g ? g->nivel : NivelAchado::Informativo;
}

// Accepted findings are left out: three blocking findings, one of them accepted, give 2. Each call
// scans every finding, and nivel() scans the table again for each one.
int ResultadoConferencia::quantidade(NivelAchado n) const
{
    return int(std::count_if(achados.cbegin(), achados.cend(),
                             [n](const Achado &a) { return a.nivel() == n && !a.aceito(); }));
}

int ResultadoConferencia::aceitos() const
{
    return int(std::count_if(achados.cbegin(), achados.cend(), [](const Achado &a) { return a.aceito(); }));
}

// Unlike the count by level, this one keeps accepted findings. A CPF group with two findings, one
// accepted, is listed as "CPF - CPF inválido: 2" under "Impeditivos: 1".
int ResultadoConferencia::quantidade(const QString &grupo) const
{
    return int(std::count_if(achados.cbegin(), achados.cend(),
                             [&grupo](const Achado &a) { return a.grupo == grupo; }));
}

QString NomeDoNivel(NivelAchado nivel)
{
    return nivel == NivelAchado::Impeditivo ? QStringLiteral("impeditivo") : QStringLiteral("informativo");
}

QString TextoContagemConferencia(const ResultadoConferencia &r)
{
    const QString contagem = QStringLiteral("Conferência: %1 impeditivos, %2 informativos")
                                 .arg(r.quantidade(NivelAchado::Impeditivo))
                                 .arg(r.quantidade(NivelAchado::Informativo));
    // The ", K aceitos" suffix appears only when some finding was accepted. For example, 2, 5 and
    // 0 give "Conferência: 2 impeditivos, 5 informativos", and one accepted adds ", 1 aceitos".
    return r.aceitos() == 0 ? contagem : contagem + QStringLiteral(", %1 aceitos").arg(r.aceitos());
}

QString MotivoComAceite(const Achado &a)
{
    // An acceptance in this competence wins over the hint of an earlier one; with neither, only
    // the reason is shown.
    if (a.aceito())
        return a.motivo + QStringLiteral(" [") + a.aceite + QLatin1Char(']');
    if (!a.aceiteAnterior.isEmpty())
        return a.motivo + QStringLiteral(" [") + a.aceiteAnterior + QLatin1Char(']');
    return a.motivo;
}

QString TextoAchado(const Achado &a)
{
    // Empty places are skipped, so no doubled spaces appear; with all four empty, the text starts
    // with ": ".
    QStringList onde;
    if (!a.ug.isEmpty())
        onde << QStringLiteral("UG ") + a.ug;
    if (!a.uo.isEmpty())
        onde << QStringLiteral("UO ") + a.uo;
    if (!a.chave.isEmpty())
        onde << a.chave;
    if (!a.nome.isEmpty())
        onde << a.nome;
    return onde.join(QLatin1Char(' ')) + QStringLiteral(": ") + a.valor + QStringLiteral(" - ") +
           MotivoComAceite(a);
}

QString TextoQuadroUnidade(const QuadroUnidade &q)
{
    // Only a positive difference gets an explicit "+", because a negative one carries its own "-"
    // from arg(). So 10 → 12 shows "(+2)", 12 → 10 shows "(-2)" and 12 → 12 shows "(0)". The money
    // difference shows its own sign through FormatarReais.
    const int diferenca = q.servidoresAgora - q.servidoresAntes;
    return QStringLiteral("%1 → %2 servidores (%3%4); %5 → %6 (%7)")
        .arg(q.servidoresAntes)
        .arg(q.servidoresAgora)
        .arg(diferenca > 0 ? QStringLiteral("+") : QString())
        .arg(diferenca)
        .arg(FormatarReais(q.brutoAntes), FormatarReais(q.brutoAgora),
             FormatarReais(q.brutoAgora - q.brutoAntes));
}

QStringList LinhasConferencia(const ResultadoConferencia &r)
{
    QStringList linhas = {
        QStringLiteral("Conferência da competência %1%2")
            .arg(CompetenciaLegivel(r.competencia),
                 r.anterior.isEmpty()
                     ? QString()
                     : QStringLiteral(", comparada com %1").arg(CompetenciaLegivel(r.anterior)))};
    // The level's header shows the count without accepted findings. Under it, a group appears only
    // when it has at least one finding, accepted or not.
    for (const NivelAchado nivel : {NivelAchado::Impeditivo, NivelAchado::Informativo}) {
        linhas << QStringLiteral("%1: %2")
                      .arg(nivel == NivelAchado::Impeditivo ? QStringLiteral("Impeditivos")
                                                            : QStringLiteral("Informativos"))
                      .arg(r.quantidade(nivel));
        for (const GrupoAchado &g : GruposAchados()) {
            const QString codigo = QLatin1String(g.codigo);
            if (g.nivel != nivel || r.quantidade(codigo) == 0)
                continue;
            linhas << QStringLiteral("  %1 - %2: %3").arg(codigo, g.titulo).arg(r.quantidade(codigo));
            // Each group's findings come in the order of r.achados.
            for (const Achado &a : r.achados)
                if (a.grupo == codigo)
                    linhas << QStringLiteral("    ") + TextoAchado(a);
        }
    }
    // The units block is written only when the Conferência compared units.
    if (!r.unidades.isEmpty()) {
        linhas << QStringLiteral("Unidades, %1 → %2:")
                      .arg(CompetenciaLegivel(r.anterior), CompetenciaLegivel(r.competencia));
        for (const QuadroUnidade &q : r.unidades)
            linhas
                << QStringLiteral("  UG %1 UO %2 %3: %4").arg(q.ug, q.uo, q.descricao, TextoQuadroUnidade(q));
    }
    // The count line always closes the text, even when nothing was found.
    linhas << TextoContagemConferencia(r);
    return linhas;
}

QString NomeArquivoConferencia(const QString &competencia)
{
    return QStringLiteral("CONFERENCIA-%1.csv").arg(competencia);
}

QByteArray ConteudoCsvConferencia(const ResultadoConferencia &r)
{
    QStringList linhas = {CabecalhoCsvConferencia};
    // Text fields go through CampoCsv. The level is one of two fixed words, and the group code is
    // written as the finding holds it.
    for (const Achado &a : r.achados)
        linhas << QStringList{NomeDoNivel(a.nivel()), a.grupo,
                              CampoCsv(a.ug),         CampoCsv(a.uo),
                              CampoCsv(a.chave),      CampoCsv(a.nome),
                              CampoCsv(a.valor),      CampoCsv(MotivoComAceite(a))}
                      .join(QLatin1Char(';'));
    return ArquivoCsv(linhas);
}
