#pragma once
// The generation of a competence's e-Contas records and the builds of the base selection that the
// month click, the critique and the generation run.
#include <QMap>
#include <QString>

#include <array>
#include <functional>

struct TEstadoEcontas;

// Month click: rebuilds SQLPadrao for the selected month (statement only, sheet sets untouched).
void ConfiguraEcontas(TEstadoEcontas &estado);
// Generation: rebuilds SQLPadrao, asks the FUNDEB question and replaces the sheet sets.
void ConfiguraEcontas2(TEstadoEcontas &estado);
// Lets go of the six record source sets of an earlier run.
void LiberarFontes(TEstadoEcontas &estado);
// Lets go of every set a critique or a generation loaded (sources, positions, the extra sheets) and
// gives the freed memory back to the system: a finished run, or one that needs none of them (the
// export), does not carry them.
void LiberarConjuntosDaExecucao(TEstadoEcontas &estado);
// Rows held by the record source sets and the extra sheets' sets.
qint64 LinhasDosConjuntos(const TEstadoEcontas &estado);
// Lets go of the run's sets when the run ends, however it ends (counting their rows first).
class ConjuntosLiberadosAoFim {
public:
    explicit ConjuntosLiberadosAoFim(TEstadoEcontas &estado) : m_estado(estado) {}
    ~ConjuntosLiberadosAoFim();
    ConjuntosLiberadosAoFim(const ConjuntosLiberadosAoFim &) = delete;
    ConjuntosLiberadosAoFim &operator=(const ConjuntosLiberadosAoFim &) = delete;

private:
    TEstadoEcontas &m_estado;
};
// Opens the six record source sets of the selected month from SQLPadrao (the earlier ones go first).
void CarregarDadosEcontas(TEstadoEcontas &estado);
// Opens the positions table for the payment builder.
void CargosEcontas(TEstadoEcontas &estado);
// Sizes the progress bars from the source sets.
void AlimentaProgressGeracao(TEstadoEcontas &estado);
// What the status line says after "Geração concluída: …", from the competence just generated (the window
// adds the Conferência's counts). Runs after the commit: it must not throw.
using ComplementoStatusGeracao = std::function<QString(const TEstadoEcontas &)>;

// The whole generation of the selected competence, messages included. True when the competence was
// generated; false when it stopped at a message or a No. Raises Falha or Abortar; the caller runs it
// through ExecutarAcaoLonga.
bool btnGeracaoClick(TEstadoEcontas &estado, const ComplementoStatusGeracao &complemento = {});

// The record types of the work tables, in the files' order.
inline constexpr std::array<int, 7> RegistrosEcontas = {10, 20, 30, 40, 41, 42, 43};
// "010: 4, 020: 12, ..."
QString TextoLinhasPorRegistro(const QMap<int, int> &linhas);
// What the status line says while the generation reads the month's sheets, before the first record.
inline const QString StatusLendoAFolha = QStringLiteral("Geração do Econtas - lendo a folha da competência");
// "Geração concluída: N servidores, M pagamentos.": the staff and payment records of the competence.
QString StatusGeracaoConcluida(const QMap<int, int> &linhas);
