/*
 * Exports one competence. Inside one database transaction it reserves the competence, reads the
 * export history and loads the seven work tables. When there are units, it builds the summary and
 * the Conferência. It writes one file per ECONTAS_010 row, plus summary and manifest, into a
 * staging folder, publishes them and stamps the control. It then records the action and commits.
 * FinalDaExportacao is created first in ExportarArquivos, so on every exit, success or throw, it
 * clears the file path, resets the progress display and puts back the status left by a successful
 * export. A failure while preparing is rethrown with its file names rewritten to the destination
 * folder.
 */
#include "export/ExportacaoEcontas.h"

#include "common/Despacho.h"
#include "common/ErroDoSistema.h"
#include "common/Falha.h"
#include "common/Operador.h"
#include "common/uUtil.h"
#include "conferencia/CompetenciaDasTabelas.h"
#include "conferencia/Conferencia.h"
#include "db/Sql.h"
#include "econtas/ComandosControle.h"
#include "econtas/EstadoEcontas.h"
#include "econtas/Historico.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/ReservaCompetencia.h"
#include "export/PreparoDaExportacao.h"
#include "export/RegistrosEcontas.h"
#include "export/VerificacaoArquivo.h"
#include "generation/Geracao.h"
#include "resumo/DocumentoResumo.h"
#include "resumo/Manifesto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// What runs after every attempt, also after a failure.
class FinalDaExportacao {
public:
    explicit FinalDaExportacao(TEstadoEcontas &estado) : m_estado(estado) {}
    // Runs when ExportarArquivos leaves, also when it throws; the next export starts with an empty
    // path unless the caller sets it again.
    ~FinalDaExportacao()
    {
        m_estado.caminhoArquivo.clear();
        DespacharParaInterface([] { Operador().progresso().limparGeracao(); });
        // m_status is set only by deixarStatus, which Exportar calls after the commit, so a failed
        // export leaves no final status here.
        if (!m_status.isEmpty())
            DeixarStatus(m_status);
    }
    // What the status line keeps once the progress display is reset.
    void deixarStatus(const QString &status)
    {
        m_status = status;
        DefinirStatus(status);
    }

private:
    TEstadoEcontas &m_estado;
    QString m_status;
};

void criarPasta(const QString &pasta)
{
    std::error_code erro;
    // The error_code overload does not throw, and an existing folder is not an error; any other
    // error goes to FalharPasta with its system code.
    std::filesystem::create_directories(QFile::encodeName(pasta).toStdString(), erro);
    if (erro)
        FalharPasta(pasta, erro.value());
}

void verificarArquivo(const QString &arquivo)
{
    const QList<ProblemaArquivo> problemas = VerificarArquivoEcontas(arquivo);
    // The problems go one per line, separated by CR like the other messages in this file.
    if (!problemas.isEmpty())
        throw Falha(QStringLiteral("O arquivo exportado não passou na verificação de estrutura.") +
                    QChar(13) + DescreverProblemas(arquivo, problemas).join(QChar(13)));
}

QString exportarUnidadeGestora(TArquivoEcontas &escritor, const TComandosSql::TabelasExportacao &tabelas,
                               int linha010, const QString &pCaminho)
{
    const RowSet &t = tabelas.TBL_EXP_010;
    const DestinoArquivo destino =
        DestinoDaUnidadeGestora(pCaminho, t.textoEm(linha010, t.indiceCampo("DESCRICAO")),
                                t.textoEm(linha010, t.indiceCampo("CODTCM")));
    criarPasta(destino.pasta);
    try {
        // The file is opened, the unit's 010 row is written and the file is finalized. Progress
        // for R010 advances once per unit, with events processed so the display updates.
        escritor.IniciaExportacaoEcontas(destino.arquivo);
        escritor.ExportaArquivo010(linha010);
        Operador().progresso().avancarRegistro(TProgresso::R010);
        ProcessarEventos();
        escritor.FinalizaExportacaoEcontas(pCaminho);
    } catch (const FalhaDeGravacao &) {
        throw; // names the file and the cause already
    } catch (const Falha &f) {
        relancar(QStringLiteral("Erro ao exportar a linha %1 do arquivo %2")
                     .arg(escritor.TOT_GRAVADOS + 1)
                     .arg(destino.arquivo),
                 f);
    }
    // Outside the try, so a structural problem is reported with its own message and not as a
    // failing line.
    verificarArquivo(destino.arquivo);
    return destino.arquivo;
}

// Beside the unit folders: the summary of the competence (PDF and CSV), then the manifest of every
// file of the export, written last and checked against what is on disk.
void gravarResumoEManifesto(const std::optional<DocumentoResumo> &resumo, const QString &pCaminho,
                            const QStringList &arquivos)
{
    // No summary means the competence had no units: neither the summary files nor the manifest are
    // written.
    if (!resumo)
        return;
    MostrarStatus(StatusDoResumo());
    // The manifest lists the unit files plus the summary files that GravarArquivosResumo returns.
    GravarManifesto(pCaminho, arquivos + GravarArquivosResumo(*resumo, pCaminho));
    QStringList divergentes;
    // Only missing or altered files fail the export; other problem kinds reported by the check are
    // ignored here.
    for (const ProblemaManifesto &p : VerificarManifesto(pCaminho))
        if (p.tipo == ProblemaManifesto::Ausente || p.tipo == ProblemaManifesto::Alterado)
            divergentes << DescreverProblemaManifesto(pCaminho, p);
    if (!divergentes.isEmpty())
        throw Falha(QStringLiteral("Os arquivos gravados não conferem com o %1.").arg(NomeManifesto) +
                    QChar(13) + divergentes.join(QChar(13)));
}

// The submission written and checked beside the base folder, then put in its place; a failure names the
// files as they would have been in the base folder.
QStringList prepararEPublicar(PreparoDaExportacao &preparo, const TEstadoEcontas &estado,
                              const TComandosSql::TabelasExportacao &tabelas,
                              const std::optional<DocumentoResumo> &resumo)
{
    try {
        // Files go to the staging folder; publicar moves them to the base folder, and the list is
        // then rewritten to their final paths.
        QStringList arquivos = Exporta_Econtas(estado, tabelas, preparo.pasta());
        gravarResumoEManifesto(resumo, preparo.pasta(), arquivos);
        preparo.publicar();
        for (QString &arquivo : arquivos)
            arquivo = preparo.noDestino(arquivo);
        return arquivos;
    } catch (const Falha &f) {
        // The same command, values and details, with only the message rewritten so staging paths
        // read as destination paths.
        Falha noDestino(preparo.noDestino(f.mensagem()), f.comando(), f.valores());
        noDestino.comDetalhes(f.detalhes());
        throw noDestino;
    }
}

} // namespace

QString StatusDaConferencia()
{
    return QStringLiteral("Conferindo a competência com a folha");
}

QString StatusDoResumo()
{
    return QStringLiteral("Gravando o resumo da competência");
}

DestinoArquivo DestinoDaUnidadeGestora(const QString &pCaminho, const QString &descricao,
                                       const QString &codtcm)
{
    // A '/' in the description would create a subfolder, so each one becomes a space. With
    // "SEC/SAUDE" and CODTCM "12345678" the name is "SEC SAUDE (0123456)".
    const QString loDescricao = QString(descricao).replace(QLatin1Char('/'), QLatin1Char(' '));
    const QString loCodigoTCM = QLatin1Char('0') + codtcm.left(6);
    const QString nome = loDescricao + QStringLiteral(" (") + loCodigoTCM + QLatin1Char(')');
    QString base = pCaminho;
    // Trailing slashes are removed but the root stays: "/dados//" becomes "/dados", and "/" stays
    // "/".
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString vPasta = (base == QLatin1String("/") ? base : base + QLatin1Char('/')) + nome;
    // Following the example: folder "/dados/SEC SAUDE (0123456)" and file "/dados/SEC SAUDE
    // (0123456)/ECONTAS-SEC SAUDE (0123456).TXT".
    return {vPasta, vPasta + QStringLiteral("/ECONTAS-") + nome + QStringLiteral(".TXT")};
}

void AlimentaProgressExportacao(const TComandosSql::TabelasExportacao &tabelas)
{
    TProgresso &progresso = Operador().progresso();
    const std::array<std::pair<TProgresso::Barra, const RowSet *>, 7> barras = {{
        {TProgresso::R010, &tabelas.TBL_EXP_010},
        {TProgresso::R020, &tabelas.TBL_EXP_020},
        {TProgresso::R030, &tabelas.TBL_EXP_030},
        {TProgresso::R040, &tabelas.TBL_EXP_040},
        {TProgresso::R041, &tabelas.TBL_EXP_041},
        {TProgresso::R042, &tabelas.TBL_EXP_042},
        {TProgresso::R043, &tabelas.TBL_EXP_043},
    }};
    int total = 0;
    for (const auto &[barra, tabela] : barras) {
        progresso.definirFaixa(barra, 0, tabela->quantidadeLinhas());
        total += tabela->quantidadeLinhas();
    }
    // The main bar's maximum is the sum of all seven tables' rows: 1+3+10+40+40+0+200 gives 294.
    progresso.definirFaixa(TProgresso::Principal, 0, total);
}

QStringList Exporta_Econtas(const TEstadoEcontas &estado, const TComandosSql::TabelasExportacao &tabelas,
                            const QString &pCaminho)
{
    TArquivoEcontas escritor(estado, tabelas);
    const int unidades = tabelas.TBL_EXP_010.quantidadeLinhas();
    QStringList arquivos;
    // One file per ECONTAS_010 row; with no rows the list is empty and no folder is made.
    for (int linha010 = 0; linha010 < unidades; ++linha010)
        arquivos << exportarUnidadeGestora(escritor, tabelas, linha010, pCaminho);
    // Every bar ends full: rows that no file carries (043 items of other bonus types) count as done.
    TProgresso &progresso = Operador().progresso();
    for (const TProgresso::Barra barra :
         {TProgresso::R010, TProgresso::R020, TProgresso::R030, TProgresso::R040, TProgresso::R041,
          TProgresso::R042, TProgresso::R043, TProgresso::Principal})
        progresso.definirPosicao(barra, progresso.maximo(barra));
    return arquivos;
}

QString StatusExportacaoConcluida(const QString &pasta)
{
    return QStringLiteral("Exportação concluída em %1.").arg(QDir::toNativeSeparators(pasta));
}

namespace {

QString Sha256DoManifesto(const QString &pasta)
{
    QFile manifesto(pasta + QLatin1Char('/') + NomeManifesto);
    // A missing or unreadable manifest gives an empty text instead of a failure.
    if (!manifesto.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&manifesto);
    // Lowercase hex of the manifest's SHA-256, 64 characters.
    return QString::fromLatin1(hash.result().toHex());
}

ResultadoExportacao Exportar(TEstadoEcontas &estado, FinalDaExportacao &final, RegistroDeAcao &registro)
{
    // The export reads the work tables: the sets the last critique or generation loaded go first.
    LiberarConjuntosDaExecucao(estado);
    // Everything from here up to transacao.commit() runs in this transaction: the reservation, the
    // history reads, the table loads and the control stamp.
    Sql::Transacao transacao;
    TComandosSql::ReservarCompetencia(estado.competencia);
    // A competence exported before goes again as it is: the history says so, and numbers each export.
    const std::optional<LinhaHistorico> anterior = Historico::UltimaExportacao(estado.competencia);
    const QString reenvio = anterior ? Historico::TextoReenvio(*anterior) : QString();
    if (!reenvio.isEmpty())
        MostrarStatus(reenvio);
    // The submission number is taken before the tables are read and is stored in both the summary
    // and the action details.
    const int envio = Historico::ProximoEnvio(estado.competencia);
    const TComandosSql::TabelasExportacao tabelas =
        TComandosSql::CarregaArquivosExportaEcontas(estado.competencia);
    // Read before the files are written: a summary that cannot be read leaves no file behind.
    std::optional<DocumentoResumo> resumo;
    // With no ECONTAS_010 rows there is no summary or Conferência, and later no manifest or hash.
    if (tabelas.TBL_EXP_010.quantidadeLinhas() > 0) {
        MostrarStatus(StatusDaConferencia());
        const TabelasEnviadas enviadas = tabelas.enviadas();
        resumo = MontarDocumentoResumo(estado, &enviadas);
        resumo->conferencia = Conferir(estado, {}, &enviadas);
        resumo->envio = envio;
    }
    AlimentaProgressExportacao(tabelas);
    DefinirStatus(QStringLiteral("Iniciando Exportação do Econtas"));
    // Built on the chosen path; prepararEPublicar writes to its staging folder and publishes into
    // the base folder.
    PreparoDaExportacao preparo(estado.caminhoArquivo);
    const QStringList arquivos = prepararEPublicar(preparo, estado, tabelas, resumo);
    // When the injection named "registrar" is set, the failure comes after the files are published
    // but before the stamp, the record and the commit.
    if (FalhaInjetada(QStringLiteral("registrar")) != 0)
        throw Falha(QStringLiteral("Falha simulada antes de registrar a exportação."));
    TComandosSql::CarimbarControle(TComandosSql::CarimboControle::Exportacao, estado.competencia,
                                   estado.usuario);
    const QString &pasta = preparo.base();
    DetalhesAcao detalhes;
    detalhes.mensagem = reenvio;
    detalhes.pasta = pasta;
    detalhes.arquivos = int(arquivos.size());
    detalhes.sha256 = resumo ? Sha256DoManifesto(pasta) : QString();
    detalhes.envio = envio;
    registro.concluir(detalhes);
    // The commit comes before preparo.concluir(), so a failure in the commit leaves that step
    // undone.
    transacao.commit();
    preparo.concluir();
    final.deixarStatus(reenvio.isEmpty() ? StatusExportacaoConcluida(pasta)
                                         : StatusExportacaoConcluida(pasta) + QLatin1Char(' ') + reenvio);
    // The documented line, then whether this is the competence's first submission or a resend.
    const QString doEnvio = Historico::TextoDoEnvio(estado.competencia, envio, anterior);
    MensagemInformacao(QStringLiteral("Arquivos exportados com sucesso.") +
                       (doEnvio.isEmpty() ? QString() : QChar(13) + doEnvio));
    if (estado.ControlesTCMA)
        estado.ControlesTCMA();
    return {pasta, resumo ? resumo->conferencia : std::nullopt, reenvio, envio};
}

} // namespace

ResultadoExportacao ExportarArquivos(TEstadoEcontas &estado)
{
    FinalDaExportacao final(estado);
    // An empty path ends with a message and an empty result, without a failure and before any
    // action is recorded.
    if (estado.caminhoArquivo.isEmpty()) {
        MensagemInformacao(QStringLiteral("Local para exportação do arquivo não especificado."));
        return {};
    }
    // A competence is needed both as the selected month and as text; either one missing throws
    // before anything is recorded.
    if (!estado.mesSelecionado || estado.competencia.isEmpty())
        throw Falha(QStringLiteral("Selecione a competência a exportar."));
    RegistroDeAcao registro(AcaoHistorico::Exportacao, estado.competencia, estado.usuario);
    // registro is passed on so that Exportar can complete it with the details of the export it
    // ran.
    return registro.executar([&] { return Exportar(estado, final, registro); });
}
