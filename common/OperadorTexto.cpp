/*
 * Turns every operator box into text lines. Information, confirmations and reports go to the
 * output destination; warnings, messages and errors go to the error one. Confirmations never wait
 * for input: they answer the fixed value and remember a No for confirmacaoNegada.
 */
#include "common/OperadorTexto.h"

#include <QCoreApplication>

TOperadorTexto::TOperadorTexto(bool responderSim, Destino saida, Destino erros)
    : m_sim(responderSim), m_saida(std::move(saida)), m_erros(std::move(erros))
{
}

void TOperadorTexto::informacao(const QString &texto)
{
    m_saida(texto);
}

bool TOperadorTexto::confirmacao(const QString &texto)
{
    m_saida(texto + (m_sim ? QStringLiteral(" [Sim]") : QStringLiteral(" [Não]")));
    // Once a confirmation is refused the flag stays set, and nothing in the class clears it.
    if (!m_sim)
        m_negou = true;
    return m_sim;
}

void TOperadorTexto::aviso(const QString &titulo, const QString &texto)
{
    m_erros(titulo + QStringLiteral(": ") + texto);
}

void TOperadorTexto::mensagem(const QString &texto)
{
    m_erros(texto);
}

void TOperadorTexto::erro(const QString &texto)
{
    m_erros(texto);
}

void TOperadorTexto::erroComDetalhes(const QString &texto, const QString &detalhes)
{
    m_erros(texto);
    // Details appear only when mostrarDetalhes(true) was called and the cause has text.
    if (m_detalhes && !detalhes.isEmpty())
        m_erros(QStringLiteral("Detalhes: ") + detalhes);
}

void TOperadorTexto::mensagemComDetalhes(const QString &texto, const QString &detalhes)
{
    erroComDetalhes(texto, detalhes);
}

void TOperadorTexto::relatorio(const QString &titulo, const QStringList &linhas)
{
    // An empty list prints nothing, not even the title.
    if (linhas.isEmpty())
        return;
    m_saida(titulo);
    for (const QString &linha : linhas)
        m_saida(linha);
}

void TOperadorTexto::exibirCriticas(const ListasCriticas &) {}

void TOperadorTexto::processarEventos()
{
    QCoreApplication::processEvents();
}
