#pragma once
// The history of the program's actions (ECONTAS_HISTORICO): who did what to which competence, from
// which workstation and program version, when, and how it ended; a generation's rows per record type,
// an export's folder, files, manifest digest and number ("Envio nº 2"), and the receipt the court's
// portal gave for it. Rows are written by RegistroDeAcao and read here.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

enum class AcaoHistorico { Criticas, Geracao, ExclusaoGeracao, Exportacao, Conferencia, Protocolo, Aceite };
enum class ResultadoHistorico { Concluida, Cancelada, Interrompida, Falhou, Recusada };

// "críticas", "geração", "exclusão da geração", "exportação", "conferência", "protocolo", "aceite"
QString NomeDaAcao(AcaoHistorico acao);
// "concluída", "cancelada pelo operador", "interrompida por sinal", "falhou", "recusada: competência em uso"
QString NomeDoResultado(ResultadoHistorico resultado);

// What an action adds to its row.
struct DetalhesAcao {
    QString mensagem;
    QString registros; // a generation's rows per record type: "010: 4, 020: 12, ..."
    QString pasta;     // an export's base folder
    int arquivos = 0;  // an export's submission files
    QString sha256;    // SHA-256 of the export's SHA256SUMS
    int envio = 0;     // the export's number within its competence
};

struct LinhaHistorico {
    qint64 id = 0;
    QString competencia; // MMYYYY
    QString acao;
    QString operador;
    QString usuarioSistema;
    QString estacao;
    QString versao;
    QDateTime inicio;
    QDateTime fim;
    QString resultado;
    DetalhesAcao detalhes;
    QString protocolo;
    QDate dataProtocolo;
};

namespace Historico {

// The rows of one competence, or of every competence of the year (competencia empty), oldest first.
QList<LinhaHistorico> Linhas(const QString &ano, const QString &competencia);
// The competence's last concluded export.
std::optional<LinhaHistorico> UltimaExportacao(const QString &competencia);
// The number the next export of the competence takes: 1 for the first.
int ProximoEnvio(const QString &competencia);
// The court's receipt of a competence's last export; `desfeito` when a generation or an undo of the
// competence came after that export, so the submission with the receipt is no longer the one in place.
struct ProtocoloDoMes {
    QString numero;
    bool desfeito = false;
};
// The receipt of each competence of the year whose last export has one.
QMap<QString, ProtocoloDoMes> ProtocolosDoAno(const QString &ano);
// The competence's last export when it carries a receipt and is still the submission in place.
std::optional<LinhaHistorico> EnvioComProtocoloNoLugar(const QString &competencia);
// Before undoing or generating again a competence whose submission in place has a receipt: asks whether
// to go on, naming the receipt and the resend the next export will be. True when there is none.
bool ConfirmarSobreEnvioComProtocolo(const QString &competencia, const QString &acao);

// "Envio nº 2"
QString TextoEnvio(int numero);
// "Reenvio: a competência MM/AAAA já foi exportada em dd/mm/aaaa às hh:mm por <operador> (<n> arquivos)"
QString TextoReenvio(const LinhaHistorico &anterior);
// What the export's success box adds: "Primeiro envio da competência MM/AAAA." or "Reenvio nº N da
// competência MM/AAAA: substitui o envio nº N-1, exportado em dd/mm/aaaa às hh:mm por <operador>.";
// empty without the history (envio 0).
QString TextoDoEnvio(const QString &competencia, int envio, const std::optional<LinhaHistorico> &anterior);
// The generation's rows, the export's folder, files and digest, and the message, as short texts.
QStringList PartesDosDetalhes(const DetalhesAcao &d);
// One line of the batch command's listing.
QString TextoLinha(const LinhaHistorico &l);

// Attaches the receipt to the competence's last export and records the action; raises a Falha when the
// competence was never exported or the history cannot be written. A different receipt already attached
// is replaced only when the operator says so (Abortar otherwise); the action's row keeps both.
void RegistrarProtocolo(const QString &competencia, const QString &numero, const QDate &data,
                        const QString &operador);

} // namespace Historico
