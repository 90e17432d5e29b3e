/*
 * Turns a competence summary and a payroll reconciliation into plain text lines. LinhasResumo
 * writes each summary line, in the summary's order, as a block from blocoUnidade, followed by the
 * competence total. Each block combines TextoRegistros, the staff and payment counts with
 * TextoPagamentosPorTipo's breakdown, and TextoValores's two money lines. LinhasReconciliacao
 * writes the totals line, then each server's difference with its reasons indented beneath it, then
 * the counts.
 */
#include "resumo/TextoResumo.h"

#include "dominio/Pagamentos.h"
#include "resumo/FormatoValores.h"
#include "resumo/Reconciliacao.h"
#include "resumo/ResumoCompetencia.h"

namespace {

QStringList blocoUnidade(const QString &titulo, const TotaisResumo &t)
{
    // The breakdown in parentheses is left out when no payment was counted by type, so an empty
    // "()" never appears.
    QStringList linhas = {
        titulo, QStringLiteral("    Registros  ") + TextoRegistros(t),
        QStringLiteral("    Servidores: %1   Pagamentos: %2%3")
            .arg(t.servidores())
            .arg(t.pagamentos())
            .arg(t.pagamentosPorTipo.isEmpty()
                     ? QString()
                     : QStringLiteral(" (") + TextoPagamentosPorTipo(t) + QLatin1Char(')'))};
    for (const QString &l : TextoValores(t))
        linhas << QStringLiteral("    ") + l;
    return linhas;
}

} // namespace

QString TextoPagamentosPorTipo(const TotaisResumo &t)
{
    QStringList partes;
    // QMap iterates by ascending key, so payment types appear in ascending code order.
    for (auto it = t.pagamentosPorTipo.cbegin(); it != t.pagamentosPorTipo.cend(); ++it)
        partes << NomeDoTipoPagamento(it.key()) + QLatin1Char(' ') + QString::number(it.value());
    return partes.join(QStringLiteral(", "));
}

QString TextoRegistros(const TotaisResumo &t)
{
    QStringList partes;
    for (size_t i = 0; i < t.registros.size(); ++i)
        partes << QStringLiteral("%1: %2").arg(QLatin1String(TiposDeRegistro[i])).arg(t.registros[i]);
    return partes.join(QStringLiteral("  "));
}

QStringList TextoValores(const TotaisResumo &t)
{
    return {QStringLiteral("Remuneração base %1   Gratificações %2   Outras remunerações %3")
                .arg(FormatarReais(t.remuneracaoBase), FormatarReais(t.gratificacoes),
                     FormatarReais(t.outrasRemuneracoes)),
            QStringLiteral("Descontos %1   Contribuição previdenciária %2   IRRF %3   Diárias: %4 (%5)")
                .arg(FormatarReais(t.descontos), FormatarReais(t.contribuicaoPrevidenciaria),
                     FormatarReais(t.irrf))
                .arg(t.diarias)
                .arg(FormatarReais(t.valorDiarias))};
}

QStringList LinhasResumo(const ResumoCompetencia &resumo)
{
    QStringList linhas;
    for (const LinhaResumo &l : resumo.linhas) {
        // Budget units are indented two spaces under their managing unit, which the summary's
        // order places just above them.
        const QString titulo = l.eUnidadeGestora() ? QStringLiteral("UG %1 - %2").arg(l.ug, l.descricao)
                                                   : QStringLiteral("  UO %1 - %2").arg(l.uo, l.descricao);
        linhas << blocoUnidade(titulo, l.totais);
    }
    linhas << blocoUnidade(QStringLiteral("Total da competência %1").arg(resumo.competencia), resumo.geral);
    return linhas;
}

QString TextoValoresDiferenca(const DiferencaServidor &d)
{
    return QStringLiteral("proventos: folha %1, envio %2; descontos: folha %3, envio %4")
        .arg(FormatarReais(d.proventosFolha), FormatarReais(d.proventosEnvio),
             FormatarReais(d.descontosFolha), FormatarReais(d.descontosEnvio));
}

QString TextoTotaisReconciliacao(const Reconciliacao &rec)
{
    return QStringLiteral(
               "Conferência com a folha: proventos folha %1, envio %2; descontos folha %3, envio %4")
        .arg(FormatarReais(rec.proventosFolha), FormatarReais(rec.proventosEnvio),
             FormatarReais(rec.descontosFolha), FormatarReais(rec.descontosEnvio));
}

QStringList LinhasReconciliacao(const Reconciliacao &rec)
{
    QStringList linhas = {TextoTotaisReconciliacao(rec)};
    // With no differences the counts line is skipped as well, leaving only the totals and the
    // no-difference message.
    if (rec.diferencas.isEmpty()) {
        linhas << QStringLiteral("Nenhuma diferença entre a folha e o envio.");
        return linhas;
    }
    for (const DiferencaServidor &d : rec.diferencas) {
        linhas << QStringLiteral("Matrícula %1 - %2: %3").arg(d.matricula, d.nome, TextoValoresDiferenca(d));
        for (const QString &m : d.motivos)
            linhas << QStringLiteral("    ") + m;
    }
    linhas << QStringLiteral("Servidores com diferença: %1; sem explicação: %2")
                  .arg(rec.diferencas.size())
                  .arg(rec.servidoresSemExplicacao());
    return linhas;
}
