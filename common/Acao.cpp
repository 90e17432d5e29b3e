/*
 * Runs an action and reports how it ended as a ResultadoAcao. Abortar becomes Interrompida, and a
 * Falha is shown to the operator with its details and becomes Falhou. executarLonga wraps the same
 * run in a busy flag on the shared instance, so a second long action is refused while one is
 * running, and it signals each change of that flag.
 */
#include "common/Acao.h"

#include "common/Falha.h"
#include "common/Operador.h"

TAcoes &TAcoes::instancia()
{
    static TAcoes acoes;
    return acoes;
}

ResultadoAcao TAcoes::executar(const std::function<void()> &acao)
{
    try {
        acao();
        return ResultadoAcao::Concluida;
    } catch (const Abortar &) {
        return ResultadoAcao::Interrompida;
    } catch (const Falha &f) {
        Operador().erroComDetalhes(f.mensagem(), f.detalhes());
        return ResultadoAcao::Falhou;
    }
}

ResultadoAcao TAcoes::executarLonga(const std::function<void()> &acao)
{
    // A call made while another long action is running gets a notice and Recusada, and its action
    // never runs.
    if (m_ocupado) {
        Operador().informacao(MensagemOperacaoEmAndamento());
        return ResultadoAcao::Recusada;
    }
    m_ocupado = true;
    emit ocupadoMudou(true);
    const ResultadoAcao r = executar(acao);
    m_ocupado = false;
    emit ocupadoMudou(false);
    return r;
}

QString MensagemOperacaoEmAndamento()
{
    return QStringLiteral("Aguarde: outra operação do e-Contas está em andamento.");
}
