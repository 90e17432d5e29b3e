/*
 * Holds the table of verbs and runs a parsed command. ExecutarVerbo starts the program; Preparar
 * selects the named competence and checks that the month has reached the step the verb requires;
 * then the verb's executar runs. Lookups by name return pointers into the static table, which
 * lives for the whole run. Failures thrown in any of these steps are turned into exit statuses
 * here.
 */
#include "lote/Verbos.h"

#include "common/Falha.h"
#include "econtas/Principal.h"
#include "econtas/ReservaCompetencia.h"
#include "lote/OperadorLote.h"
#include "lote/SaidaLote.h"
#include "lote/SelecaoMes.h"

namespace {

// The selection of the competence named by the first argument, and the month's state the verb needs.
StatusSaida Preparar(ContextoLote &contexto, const DefinicaoVerbo &verbo)
{
    // A verb that needs only the started program does no selection.
    const Requisito requer = verbo.requer;
    if (requer == Requisito::Programa)
        return StatusSaida::Concluido;
    const QString competencia = contexto.args.argumentos.value(0);
    // The first argument was already checked as a competence of the year; one missing from the
    // year's control makes SelecionarMes return Falhou.
    const StatusSaida selecao = SelecionarMes(contexto, competencia);
    if (selecao != StatusSaida::Concluido)
        return selecao;
    // BotoesDoMes tells which of the window's steps the competence allows; the message ties an
    // unavailable generation step to the critiques not having run.
    if (requer == Requisito::CompetenciaCriticada && !BotoesDoMes(competencia).geracao) {
        EscreverErro(
            QStringLiteral("A competência %1 ainda não passou pelas críticas: execute o verbo criticas "
                           "antes de gerar.")
                .arg(competencia));
        // Each verb picks the status for an unmet requirement; conferir and aceitar set Falhou,
        // and the others keep the field's default.
        return verbo.semRequisito;
    }
    // Verbs that need a generated competence require the export step to be available.
    if (requer == Requisito::CompetenciaGerada && !BotoesDoMes(competencia).exportacao) {
        EscreverErro(
            QStringLiteral("a competência %1 ainda não foi gerada (veja o verbo gerar)").arg(competencia));
        return verbo.semRequisito;
    }
    return StatusSaida::Concluido;
}

} // namespace

const QList<DefinicaoVerbo> &Verbos()
{
    using namespace Opcao;
    // A function-local static is built on first use and lives for the run, so the pointers
    // returned by VerboDeNome and opcao stay valid. desfazer marks --sim as mandatory through a
    // copy, so the other verbs' --sim stays optional.
    static const QList<DefinicaoVerbo> verbos = {
        {.nome = QStringLiteral("meses"), .opcoes = {Json}, .executar = VerboMeses},
        {.nome = QStringLiteral("desfazer"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {Sim.exigidaNoVerbo()},
         .requer = Requisito::Competencia,
         .mostraProgresso = true,
         .executar = VerboDesfazer},
        {.nome = QStringLiteral("exportar"),
         .argumentos = QStringLiteral("MMYYYY PASTA"),
         .minimoArgumentos = 2,
         .maximoArgumentos = 2,
         .opcoes = {VersaoArquivo},
         .requer = Requisito::CompetenciaGerada,
         .mostraProgresso = true,
         .validar = ValidarPastaNoSegundoArgumento,
         .executar = VerboExportar},
        {.nome = QStringLiteral("verificar"),
         .argumentos = QStringLiteral("ARQUIVO...|PASTA"),
         .minimoArgumentos = 1,
         .maximoArgumentos = -1,
         .opcoes = {Json},
         .executar = VerboVerificar},
        {.nome = QStringLiteral("criticas"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {Sim, Json},
         .requer = Requisito::Competencia,
         .mostraProgresso = true,
         .executar = VerboCriticas},
        {.nome = QStringLiteral("complementares"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {Enviar, Json},
         .requer = Requisito::Competencia,
         .executar = VerboComplementares},
        {.nome = QStringLiteral("unidades"),
         .argumentos = QStringLiteral("MMYYYY gestoras|orcamentarias"),
         .minimoArgumentos = 2,
         .maximoArgumentos = 2,
         .opcoes = {Json},
         .requer = Requisito::Competencia,
         .validar = ValidarTipoDeUnidade,
         .executar = VerboUnidades},
        {.nome = QStringLiteral("gerar"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {DataPagamento, Sim},
         .requer = Requisito::CompetenciaCriticada,
         .mostraProgresso = true,
         .executar = VerboGerar},
        {.nome = QStringLiteral("processar"),
         .argumentos = QStringLiteral("MMYYYY PASTA"),
         .minimoArgumentos = 2,
         .maximoArgumentos = 2,
         .opcoes = {DataPagamento, Sim, VersaoArquivo},
         .requer = Requisito::Competencia,
         .mostraProgresso = true,
         .validar = ValidarPastaNoSegundoArgumento,
         .executar = VerboProcessar},
        {.nome = QStringLiteral("conferir"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {Anterior, Limite, Csv, Pdf, Json},
         .requer = Requisito::CompetenciaGerada,
         .semRequisito = StatusSaida::Falhou,
         .validar = ValidarOpcoesConferir,
         .executar = VerboConferir},
        {.nome = QStringLiteral("resumo"),
         .argumentos = QStringLiteral("MMYYYY"),
         .minimoArgumentos = 1,
         .maximoArgumentos = 1,
         .opcoes = {Csv, Pdf, Json},
         .requer = Requisito::CompetenciaGerada,
         .executar = VerboResumo},
        {.nome = QStringLiteral("historico"),
         .argumentos = QStringLiteral("[MMYYYY]"),
         .minimoArgumentos = 0,
         .maximoArgumentos = 1,
         .opcoes = {Json},
         .validar = ValidarHistorico,
         .executar = VerboHistorico},
        {.nome = QStringLiteral("protocolo"),
         .argumentos = QStringLiteral("MMYYYY NUMERO"),
         .minimoArgumentos = 2,
         .maximoArgumentos = 2,
         .opcoes = {Data, Sim},
         .validar = ValidarProtocolo,
         .executar = VerboProtocolo},
        {.nome = QStringLiteral("aceitar"),
         .argumentos = QStringLiteral("MMYYYY GRUPO CHAVE \"justificativa\""),
         .minimoArgumentos = 4,
         .maximoArgumentos = 4,
         .requer = Requisito::CompetenciaGerada,
         .semRequisito = StatusSaida::Falhou,
         .validar = ValidarAceite,
         .executar = VerboAceitar},
    };
    return verbos;
}

// conferir gives "conferir MMYYYY [--anterior MMYYYY] [--limite PCT] [--csv ARQUIVO] [--pdf
// ARQUIVO] [--json]"; meses, with no arguments, gives "meses [--json]".
QString DefinicaoVerbo::uso() const
{
    QStringList partes = {nome};
    if (!argumentos.isEmpty())
        partes << argumentos;
    for (const OpcaoLote &o : opcoes)
        partes << o.uso();
    return partes.join(QLatin1Char(' '));
}

// Returns a pointer into this verb's own opcoes list, or null when this verb does not take the
// option.
const OpcaoLote *DefinicaoVerbo::opcao(const QString &nomeDaOpcao) const
{
    for (const OpcaoLote &o : opcoes)
        if (o.nome == nomeDaOpcao)
            return &o;
    return nullptr;
}

// Linear, case-sensitive search by exact name; null for an unknown verb.
const DefinicaoVerbo *VerboDeNome(const QString &nome)
{
    for (const DefinicaoVerbo &v : Verbos())
        if (v.nome == nome)
            return &v;
    return nullptr;
}

// Shared by exportar and processar; a folder made only of spaces counts as missing.
bool ValidarPastaNoSegundoArgumento(const ArgumentosLote &args, QString &erro)
{
    if (!args.argumentos.value(1).trimmed().isEmpty())
        return true;
    erro = QStringLiteral("a pasta de exportação não foi informada");
    return false;
}

StatusSaida ExecutarVerbo(ContextoLote &contexto)
{
    // The name was validated when the command line was parsed, so the pointer is used without a
    // null test.
    const DefinicaoVerbo *verbo = VerboDeNome(contexto.args.verbo); // checked with the command line
    try {
        // Starting and preparation run inside the try, so failures thrown while connecting or
        // selecting are also mapped to a status.
        StatusSaida status = IniciarPrograma(contexto);
        if (status == StatusSaida::Concluido)
            status = Preparar(contexto, *verbo);
        if (status != StatusSaida::Concluido)
            return status;
        return verbo->executar(contexto);
    } catch (const Abortar &) {
        return StatusSaida::InterrompidoPeloFluxo;
    } catch (const CompetenciaEmUso &f) {
        // These handlers dereference contexto.operador, so it must be set before ExecutarVerbo is
        // called; CompetenciaEmUso is reported with its message only.
        contexto.operador->erro(f.mensagem());
        return StatusSaida::CompetenciaOcupada;
    } catch (const Falha &f) {
        // Any other Falha is reported with its details and falls through to Falhou.
        contexto.operador->erroComDetalhes(f.mensagem(), f.detalhes());
    }
    return StatusSaida::Falhou;
}
