/*
 * Runs the pre-generation critique of the e-Contas data for the selected month and decides whether
 * generation may go on. btnCriticasClick wraps the run in an action record. Criticar opens a
 * transaction, reserves the competence, loads the record sets and drives the progress bar.
 * VisualizarCriticas then builds a controller, runs the twelve checks of executarVerificacoes and
 * offers the lists to the operator. The flags ErroCritica and SomenteErroNaPessoal on the shared
 * state carry the outcome: critiques only in the staff group leave generation allowed, and any
 * other critique blocks it, so only a run without blocking critiques stamps the control row and
 * commits.
 */
#include "criticas/ExecucaoCriticas.h"

#include "common/Operador.h"
#include "common/uUtil.h"
#include "criticas/uCriticasController.h"
#include "db/Sql.h"
#include "econtas/ComandosControle.h"
#include "econtas/EstadoEcontas.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/ReservaCompetencia.h"
#include "generation/ComandosSelecao.h"
#include "generation/Geracao.h"

#include <algorithm>

namespace {

// There are twelve checks but thirteen steps: RetornaCriticasSobUnidadesOrcamentarias advances the
// bar once itself, besides the step its PassoDaCritica takes, so the bar reaches its end after the
// last check.
constexpr int PassosDaCritica = 13;

// The twelve checks in their fixed order, each list kept in its group.
ListasCriticas executarVerificacoes(TCriticasController &controller, TEstadoEcontas &estado)
{
    ListasCriticas listas;
    listas[GrupoCliente] = controller.VerificaCodigoTCMCliente();
    listas[GrupoEventosNaoConfigurados] = controller.RetornaEventosNaoConfigurados();
    listas[GrupoTiposDeCargos] = controller.RetornaCriticasNosTiposDeCargos();
    listas[GrupoCadastroCliente] = controller.RetornarCriticasSobCadastroCliente();
    listas[GrupoCargosVagasZeradas] = controller.RetornaCriticasNosTiposDeCargosComVagasZeradas();
    listas[GrupoSituacaoFuncionalServidor] = controller.RetornaSituacaoFuncionalComCriticas();
    listas[GrupoSituacaoFuncional] = controller.RetornaServidoresComTiposCargosInvalidos();
    listas[GrupoCargosSemNumeroAto] = controller.RetornaCriticaDeCargosSemNumeroLeiCriacao(estado.Econtas030);
    listas[GrupoUnidadesGestoras] = controller.RetornaCriticasSobUnidadesGestoras(estado.Econtas010);
    listas[GrupoUnidadesOrcamentarias] = controller.RetornaCriticasUnidadesOrcamentariasNaoConfiguradas();
    // GrupoSetor is never assigned on its own: this call appends to that list the sectors whose
    // budget unit is missing from record 020, while it returns the secretariat critiques.
    listas[GrupoUnidadeOrcamentaria] =
        controller.RetornaCriticasSobUnidadesOrcamentarias(estado.EContas020, listas[GrupoSetor]);
    listas[GrupoFuncionarios] = controller.RetornaFuncionariosComCriticas(estado.Econtas040);
    return listas;
}

// True only when the staff group has critiques and every other group is empty. With no critique at
// all it is false, so the caller can tell "nothing" apart from "only staff".
bool somenteFuncionarios(const ListasCriticas &listas)
{
    for (int g = 0; g < QuantidadeGruposCriticas; ++g)
        if (g != GrupoFuncionarios && !listas[g].isEmpty())
            return false;
    return !listas[GrupoFuncionarios].isEmpty();
}

bool algumaCritica(const ListasCriticas &listas)
{
    return std::any_of(listas.begin(), listas.end(), [](const QStringList &l) { return !l.isEmpty(); });
}

} // namespace

QString StatusCriticasSemCritica()
{
    return QStringLiteral("Críticas concluídas: nenhuma crítica.");
}

QString StatusCriticasSoNoPessoal()
{
    return QStringLiteral("Críticas concluídas: há críticas só no cadastro de pessoal; a geração pedirá "
                          "confirmação.");
}

ListasCriticas VisualizarCriticas(TEstadoEcontas &estado)
{
    TCriticasController controller(estado.mes_cadastro, estado.fdtblCliente, estado.SQLPadrao);
    // An empty position table stops before any check runs: the lists come back empty, and
    // ErroCritica makes Criticar end without stamping or committing.
    if (!controller.ValidaTabelaCargosEcontas()) {
        MensagemInformacao(QStringLiteral(
            "Não é possível continuar pois a tabela de cargos do econtas ainda não foi configurada..."));
        estado.ErroCritica = true;
        return {};
    }
    // The secretariat check takes its codes from this read set when it is open, instead of running
    // the base selection again.
    controller.UsarSelecaoLida(&estado.Econtas043);
    const ListasCriticas listas = executarVerificacoes(controller, estado);
    // Cleared before the checks are judged, so a value left on the state by an earlier run does
    // not decide this one.
    estado.ErroCritica = false;
    TComandosSql::ConfiguracaoEContas(estado, false, 0, estado.mes_cadastro, estado.ano_folha,
                                      estado.dataPagamentoTexto(), estado.cnpjCliente());
    estado.SomenteErroNaPessoal = somenteFuncionarios(listas);
    if (algumaCritica(listas)) {
        if (MensagemDeComfirmacao(QStringLiteral("Existem críticas na geração do Econtas. ") + QChar(13) +
                                  QStringLiteral("Gostaria de visualizar as críticas?"))) {
            Operador().exibirCriticas(listas);
            DefinirStatus(QString());
        }
        // Set whether or not the operator chose to see the list. With critiques only in the staff
        // group it is false, and generation goes on after confirmation; a single critique in any
        // other group makes it true.
        estado.ErroCritica = !estado.SomenteErroNaPessoal;
    }
    return listas;
}

namespace {

ListasCriticas Criticar(TEstadoEcontas &estado, RegistroDeAcao &registro)
{
    // The critique holds its competence for the whole run: its stamp at the end would otherwise fail
    // a generation another workstation runs meanwhile.
    Sql::Transacao transacao;
    TComandosSql::ReservarCompetencia(estado.competencia);
    TProgresso &progresso = Operador().progresso();
    // Reading the record sets takes a while on a large payroll: the operator sees the status and a
    // busy bar from the start, then the steps of the checks.
    DefinirStatus(QStringLiteral("Iniciando busca por críticas do Econtas"));
    progresso.definirFaixa(TProgresso::Principal, 0, 0);
    // Lets the status and the bar repaint before the long load blocks the event loop.
    ProcessarEventos();
    CarregarDadosEcontas(estado);
    // From here on, each check moves the bar one step out of PassosDaCritica.
    progresso.definirFaixa(TProgresso::Principal, 0, PassosDaCritica);
    progresso.definirPosicao(TProgresso::Principal, 0);
    const ListasCriticas listas = VisualizarCriticas(estado);
    // A blocked run returns before the stamp, concluir and commit, so none of them happen for it.
    if (estado.ErroCritica) {
        registro.anotar(QStringLiteral("críticas que impedem a geração"));
        progresso.limparGeracao();
        return listas;
    }
    const QString concluidas =
        estado.SomenteErroNaPessoal ? StatusCriticasSoNoPessoal() : StatusCriticasSemCritica();
    DeixarStatus(concluidas);
    // Reaching here without SomenteErroNaPessoal means there was no critique at all, since any
    // other critique would have set ErroCritica.
    if (!estado.SomenteErroNaPessoal)
        MensagemInformacao(QStringLiteral("Não há criticas na geração..."));
    TComandosSql::CarimbarControle(TComandosSql::CarimboControle::Criticas, estado.competencia,
                                   estado.usuario);
    registro.concluir({concluidas});
    transacao.commit();
    // ControlesTCMA is optional and is called only after the commit, once the stamp is written.
    if (estado.ControlesTCMA)
        estado.ControlesTCMA();
    progresso.definirPosicao(TProgresso::Principal, 0);
    DefinirStatus(concluidas);
    return listas;
}

} // namespace

ListasCriticas btnCriticasClick(TEstadoEcontas &estado)
{
    if (!estado.mesSelecionado) {
        MensagemInformacao(QStringLiteral("Não foi selecionado nenhum mês para geração!"));
        return {};
    }
    RegistroDeAcao registro(AcaoHistorico::Criticas, estado.competencia, estado.usuario);
    const ConjuntosLiberadosAoFim liberados(estado);
    // liberados is built after registro, so it is destroyed before registro, once executar has
    // returned the lists of Criticar.
    return registro.executar([&] { return Criticar(estado, registro); });
}
