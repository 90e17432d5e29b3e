/*
 * Reads the action history table and turns its rows into LinhaHistorico values and into texts for
 * confirmations, export messages and listings. Every read first asks TabelasProprias::Disponiveis
 * and returns an empty list, zero or nullopt when the tables are unavailable; RegistrarProtocolo
 * raises a Falha instead. Action and result are filtered by the texts NomeDaAcao and
 * NomeDoResultado give, and "last" always means the highest ID. A receipt counts as in place only
 * while no concluded generation or undo of its competence has a higher ID than the export carrying
 * it.
 */
#include "econtas/Historico.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/Datas.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/TabelasProprias.h"

#include <QRegularExpression>

namespace {

// LinhaAtual reads these columns by name, so their order here does not matter, but every column it
// reads must be listed.
const QString Colunas = QStringLiteral(
    "ID, COMPETENCIA, ACAO, OPERADOR, USUARIO_SISTEMA, ESTACAO, VERSAO, INICIO, FIM, RESULTADO, MENSAGEM, "
    "REGISTROS, PASTA, ARQUIVOS, SHA256, ENVIO, PROTOCOLO, DATA_PROTOCOLO");

// A null timestamp, such as FIM of an unfinished action, becomes an invalid QDateTime; TextoLinha
// then shows "0.0 s", since msecsTo gives 0 when either end is invalid.
QDateTime Momento(const RowSet &r, const QString &campo)
{
    return r.nulo(campo) ? QDateTime() : DiasParaDataHora(r.data(campo));
}

LinhaHistorico LinhaAtual(const RowSet &r)
{
    LinhaHistorico l;
    // ID is read through valor as a 64-bit number to match LinhaHistorico::id.
    l.id = r.valor(QStringLiteral("ID")).toLongLong();
    l.competencia = r.texto(QStringLiteral("COMPETENCIA"));
    l.acao = r.texto(QStringLiteral("ACAO"));
    l.operador = r.texto(QStringLiteral("OPERADOR"));
    l.usuarioSistema = r.texto(QStringLiteral("USUARIO_SISTEMA"));
    l.estacao = r.texto(QStringLiteral("ESTACAO"));
    l.versao = r.texto(QStringLiteral("VERSAO"));
    l.inicio = Momento(r, QStringLiteral("INICIO"));
    l.fim = Momento(r, QStringLiteral("FIM"));
    l.resultado = r.texto(QStringLiteral("RESULTADO"));
    l.detalhes.mensagem = r.texto(QStringLiteral("MENSAGEM"));
    l.detalhes.registros = r.texto(QStringLiteral("REGISTROS"));
    l.detalhes.pasta = r.texto(QStringLiteral("PASTA"));
    l.detalhes.arquivos = r.inteiro(QStringLiteral("ARQUIVOS"));
    l.detalhes.sha256 = r.texto(QStringLiteral("SHA256"));
    l.detalhes.envio = r.inteiro(QStringLiteral("ENVIO"));
    l.protocolo = r.texto(QStringLiteral("PROTOCOLO"));
    // Without a date, dataProtocolo stays a null QDate, whose toString gives empty text in the
    // messages.
    if (!r.nulo(QStringLiteral("DATA_PROTOCOLO")))
        l.dataProtocolo = DiasParaData(r.data(QStringLiteral("DATA_PROTOCOLO")));
    return l;
}

// filtro is pasted into the WHERE clause and valores are bound to its ? markers in order. ORDER BY
// ID makes the list oldest first, which UltimaExportacao relies on when it takes last().
QList<LinhaHistorico> Ler(const QString &filtro, const QVariantList &valores)
{
    QList<LinhaHistorico> linhas;
    if (!TabelasProprias::Disponiveis())
        return linhas;
    RowSet r = RowSet::abrir(
        QStringLiteral("SELECT %1 FROM ECONTAS_HISTORICO WHERE %2 ORDER BY ID").arg(Colunas, filtro),
        valores);
    for (r.first(); !r.eof(); r.next())
        linhas << LinhaAtual(r);
    return linhas;
}

// The three markers match, in order, the three values ValoresExportacoes builds. UltimaExportacao
// and ProximoEnvio both use this pair, so the export they call last and the export count are drawn
// from the same rows.
const QString FiltroExportacoes = QStringLiteral("COMPETENCIA = ? AND ACAO = ? AND RESULTADO = ?");

QVariantList ValoresExportacoes(const QString &competencia)
{
    return {competencia, NomeDaAcao(AcaoHistorico::Exportacao),
            NomeDoResultado(ResultadoHistorico::Concluida)};
}

} // namespace

// Queries here compare ACAO with these texts, so changing one makes rows already stored under the
// old text stop matching.
QString NomeDaAcao(AcaoHistorico acao)
{
    switch (acao) {
    case AcaoHistorico::Criticas:
        return QStringLiteral("críticas");
    case AcaoHistorico::Geracao:
        return QStringLiteral("geração");
    case AcaoHistorico::ExclusaoGeracao:
        return QStringLiteral("exclusão da geração");
    case AcaoHistorico::Exportacao:
        return QStringLiteral("exportação");
    case AcaoHistorico::Conferencia:
        return QStringLiteral("conferência");
    case AcaoHistorico::Protocolo:
        return QStringLiteral("protocolo");
    case AcaoHistorico::Aceite:
        return QStringLiteral("aceite");
    }
    // Reached only for a value outside the enumerators; gives empty text.
    return QString();
}

QString NomeDoResultado(ResultadoHistorico resultado)
{
    switch (resultado) {
    case ResultadoHistorico::Concluida:
        return QStringLiteral("concluída");
    case ResultadoHistorico::Cancelada:
        return QStringLiteral("cancelada pelo operador");
    case ResultadoHistorico::Interrompida:
        return QStringLiteral("interrompida por sinal");
    case ResultadoHistorico::Falhou:
        return QStringLiteral("falhou");
    case ResultadoHistorico::Recusada:
        return QStringLiteral("recusada: competência em uso");
    }
    return QString();
}

namespace Historico {

QList<LinhaHistorico> Linhas(const QString &ano, const QString &competencia)
{
    // A non-empty competence takes precedence and ano is ignored.
    if (!competencia.isEmpty())
        return Ler(QStringLiteral("COMPETENCIA = ?"), {competencia});
    // For MMYYYY, characters 3 to 6 are the year: "032024" gives "2024".
    return Ler(QStringLiteral("SUBSTRING(COMPETENCIA FROM 3 FOR 4) = ?"), {ano});
}

std::optional<LinhaHistorico> UltimaExportacao(const QString &competencia)
{
    // Loads every concluded export of the competence just to keep the one with the highest ID.
    const QList<LinhaHistorico> exportacoes = Ler(FiltroExportacoes, ValoresExportacoes(competencia));
    if (exportacoes.isEmpty())
        return std::nullopt;
    return exportacoes.last();
}

int ProximoEnvio(const QString &competencia)
{
    if (!TabelasProprias::Disponiveis())
        return 0;
    RowSet r = RowSet::abrir(
        QStringLiteral("SELECT COUNT(*) AS N FROM ECONTAS_HISTORICO WHERE %1").arg(FiltroExportacoes),
        ValoresExportacoes(competencia));
    // Counts the concluded exports and adds one: two exports give 3. Without the table the result
    // is 0, which TextoDoEnvio treats as having no history.
    return r.inteiro(QStringLiteral("N")) + 1;
}

namespace {

// The concluded generations and undos of the year's competences (or of one), by competence: the
// highest row number of each.
QMap<QString, qint64> UltimaMudancaDaGeracao(const QString &filtro, const QVariant &valor)
{
    QMap<QString, qint64> ultima;
    // filtro is appended after AND, and valor is bound fourth, after the two action texts and the
    // result. Callers must therefore give a filter with exactly one marker.
    RowSet r = RowSet::abrir(QStringLiteral("SELECT COMPETENCIA, MAX(ID) AS ID FROM ECONTAS_HISTORICO WHERE "
                                            "ACAO IN (?, ?) AND RESULTADO = ? AND %1 GROUP BY COMPETENCIA")
                                 .arg(filtro),
                             {NomeDaAcao(AcaoHistorico::Geracao), NomeDaAcao(AcaoHistorico::ExclusaoGeracao),
                              NomeDoResultado(ResultadoHistorico::Concluida), valor});
    for (r.first(); !r.eof(); r.next())
        ultima.insert(r.texto(QStringLiteral("COMPETENCIA")), r.valor(QStringLiteral("ID")).toLongLong());
    return ultima;
}

} // namespace

QMap<QString, ProtocoloDoMes> ProtocolosDoAno(const QString &ano)
{
    QMap<QString, ProtocoloDoMes> protocolos;
    if (!TabelasProprias::Disponiveis())
        return protocolos;
    // The last concluded export of each competence, and only those that carry a receipt.
    RowSet r = RowSet::abrir(
        QStringLiteral(
            "SELECT h.ID, h.COMPETENCIA, h.PROTOCOLO FROM ECONTAS_HISTORICO h WHERE h.ACAO = ? AND "
            "h.RESULTADO = ? AND SUBSTRING(h.COMPETENCIA FROM 3 FOR 4) = ? AND h.PROTOCOLO IS NOT "
            "NULL AND h.ID = (SELECT MAX(u.ID) FROM ECONTAS_HISTORICO u WHERE u.COMPETENCIA = "
            "h.COMPETENCIA AND u.ACAO = h.ACAO AND u.RESULTADO = h.RESULTADO)"),
        {NomeDaAcao(AcaoHistorico::Exportacao), NomeDoResultado(ResultadoHistorico::Concluida), ano});
    // The year's generation and undo IDs are read in one query, not once per competence.
    const QMap<QString, qint64> mudancas =
        UltimaMudancaDaGeracao(QStringLiteral("SUBSTRING(COMPETENCIA FROM 3 FOR 4) = ?"), ano);
    // PROTOCOLO IS NOT NULL is tested only on the newest export. A competence whose newest export
    // has no receipt is left out, even when an older export has one.
    for (r.first(); !r.eof(); r.next()) {
        const QString competencia = r.texto(QStringLiteral("COMPETENCIA"));
        // desfeito is true when a later generation or undo exists: export ID 40 with generation ID
        // 52 gives true. A competence with neither maps to 0, which gives false.
        protocolos.insert(competencia,
                          {r.texto(QStringLiteral("PROTOCOLO")),
                           mudancas.value(competencia, 0) > r.valor(QStringLiteral("ID")).toLongLong()});
    }
    return protocolos;
}

std::optional<LinhaHistorico> EnvioComProtocoloNoLugar(const QString &competencia)
{
    if (!TabelasProprias::Disponiveis())
        return std::nullopt;
    std::optional<LinhaHistorico> envio = UltimaExportacao(competencia);
    // This is the same rule ProtocolosDoAno uses for desfeito, checked for one competence. Both an
    // empty receipt and a later generation or undo mean nothing is in place.
    if (!envio || envio->protocolo.isEmpty() ||
        UltimaMudancaDaGeracao(QStringLiteral("COMPETENCIA = ?"), competencia).value(competencia, 0) >
            envio->id)
        return std::nullopt;
    return envio;
}

bool ConfirmarSobreEnvioComProtocolo(const QString &competencia, const QString &acao)
{
    // Without a submission in place, returns true without asking; otherwise returns the operator's
    // answer.
    const std::optional<LinhaHistorico> envio = EnvioComProtocoloNoLugar(competencia);
    if (!envio)
        return true;
    // The two sentences are joined by a carriage return (QChar 13). acao fills the clause after
    // "Se", and ProximoEnvio gives the number shown as the next resend.
    return MensagemDeComfirmacao(
        QStringLiteral("A competência %1 já foi enviada ao tribunal: o envio nº %2 tem o protocolo %3 de %4.")
            .arg(CompetenciaLegivel(competencia))
            .arg(envio->detalhes.envio)
            .arg(envio->protocolo, envio->dataProtocolo.toString(QStringLiteral("dd/MM/yyyy"))) +
        QChar(13) +
        QStringLiteral("Se %1, o próximo envio será o reenvio nº %2. Deseja continuar?")
            .arg(acao)
            .arg(ProximoEnvio(competencia)));
}

QString TextoEnvio(int numero)
{
    return QStringLiteral("Envio nº %1").arg(numero);
}

QString TextoReenvio(const LinhaHistorico &anterior)
{
    return QStringLiteral("Reenvio: a competência %1 já foi exportada em %2 às %3 por %4 (%5 arquivos)")
        .arg(CompetenciaLegivel(anterior.competencia), anterior.fim.toString(QStringLiteral("dd/MM/yyyy")),
             anterior.fim.toString(QStringLiteral("hh:mm")), anterior.operador)
        .arg(anterior.detalhes.arquivos);
}

// envio 0 or below, as ProximoEnvio gives without the history, yields empty text. envio 1, or no
// previous export, yields the first-send text.
QString TextoDoEnvio(const QString &competencia, int envio, const std::optional<LinhaHistorico> &anterior)
{
    if (envio <= 0)
        return {};
    if (!anterior || envio == 1)
        return QStringLiteral("Primeiro envio da competência %1.").arg(CompetenciaLegivel(competencia));
    // The replaced number is computed as envio - 1, not read from anterior: envio 3 gives
    // "substitui o envio nº 2".
    return QStringLiteral(
               "Reenvio nº %1 da competência %2: substitui o envio nº %3, exportado em %4 às %5 por %6.")
        .arg(envio)
        .arg(CompetenciaLegivel(competencia))
        .arg(envio - 1)
        .arg(anterior->fim.toString(QStringLiteral("dd/MM/yyyy")),
             anterior->fim.toString(QStringLiteral("hh:mm")), anterior->operador);
}

QStringList PartesDosDetalhes(const DetalhesAcao &d)
{
    QStringList partes;
    // Each part appears only when its field is non-empty. The file count shows only together with
    // a folder.
    if (!d.registros.isEmpty())
        partes << d.registros;
    if (!d.pasta.isEmpty())
        partes << QStringLiteral("%1 arquivos em %2").arg(d.arquivos).arg(d.pasta);
    if (!d.sha256.isEmpty())
        partes << QStringLiteral("SHA256SUMS %1").arg(d.sha256);
    if (!d.mensagem.isEmpty())
        partes << QString(d.mensagem)
                      .replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    return partes;
}

QString TextoLinha(const LinhaHistorico &l)
{
    QStringList partes = {
        l.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
        CompetenciaLegivel(l.competencia),
        l.acao,
        l.resultado,
        QStringLiteral("%1 (%2@%3, versão %4)").arg(l.operador, l.usuarioSistema, l.estacao, l.versao),
        QStringLiteral("%1 s").arg(QString::number(l.inicio.msecsTo(l.fim) / 1000.0, 'f', 1)),
    };
    if (l.detalhes.envio > 0)
        partes << TextoEnvio(l.detalhes.envio);
    if (!l.protocolo.isEmpty())
        partes << QStringLiteral("protocolo %1 de %2")
                      .arg(l.protocolo, l.dataProtocolo.toString(QStringLiteral("dd/MM/yyyy")));
    partes << PartesDosDetalhes(l.detalhes);
    return partes.join(QStringLiteral(" | "));
}

void RegistrarProtocolo(const QString &competencia, const QString &numero, const QDate &data,
                        const QString &operador)
{
    // Checked before RegistroDeAcao is built, so an unavailable history fails without starting to
    // record the action.
    if (!TabelasProprias::Disponiveis())
        throw Falha(
            QStringLiteral("O histórico não está disponível neste banco: o protocolo não foi gravado."));
    RegistroDeAcao registro(AcaoHistorico::Protocolo, competencia, operador);
    registro.executar([&] {
        // The transaction opens before the export is read. commit is the last step, so nothing in
        // it is committed when any earlier step throws.
        Sql::Transacao transacao;
        const std::optional<LinhaHistorico> exportacao = UltimaExportacao(competencia);
        if (!exportacao)
            throw Falha(
                QStringLiteral("A competência %1 não foi exportada: não há envio a que ligar o protocolo.")
                    .arg(CompetenciaLegivel(competencia)));
        // Only a different existing receipt triggers the question. Sending the same number again
        // just rewrites its date.
        const bool substitui = !exportacao->protocolo.isEmpty() && exportacao->protocolo != numero;
        const QString anterior =
            substitui ? QStringLiteral("protocolo %1 de %2")
                            .arg(exportacao->protocolo,
                                 exportacao->dataProtocolo.toString(QStringLiteral("dd/MM/yyyy")))
                      : QString();
        if (substitui &&
            !MensagemDeComfirmacao(QStringLiteral("O %1 já tem o %2. Substituir pelo protocolo %3? O "
                                                  "anterior fica no histórico.")
                                       .arg(TextoEnvio(exportacao->detalhes.envio), anterior, numero))) {
            // A refusal leaves through Abortar before the UPDATE runs.
            throw Abortar();
        }
        Sql::Executar(
            QStringLiteral("UPDATE ECONTAS_HISTORICO SET PROTOCOLO = ?, DATA_PROTOCOLO = ? WHERE ID = ?"),
            {numero, data, exportacao->id});
        // The action's row copies the export's number and digest so that it names the submission
        // it refers to. When a receipt is replaced, the old receipt text is appended to the
        // message, so the history keeps both.
        DetalhesAcao detalhes;
        detalhes.envio = exportacao->detalhes.envio;
        detalhes.sha256 = exportacao->detalhes.sha256;
        detalhes.mensagem = QStringLiteral("protocolo %1 de %2 ligado ao %3")
                                .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy")),
                                     TextoEnvio(exportacao->detalhes.envio));
        if (substitui)
            detalhes.mensagem += QStringLiteral(", no lugar do ") + anterior;
        registro.concluir(detalhes);
        transacao.commit();
    });
}

} // namespace Historico
