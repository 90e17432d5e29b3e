#pragma once
// Everything the summary report shows: who and when on its header, the summary per unit and the
// differences found against the payroll.
#include "resumo/AchadosConferencia.h"
#include "resumo/Reconciliacao.h"
#include "resumo/ResumoCompetencia.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

struct TEstadoEcontas;

struct DocumentoResumo {
    QString municipio;
    QString competencia; // MMYYYY
    QString operador;
    QDateTime data;
    ResumoCompetencia resumo;
    Reconciliacao reconciliacao;
    // The Conferência, when the one who made the document ran it (the export does).
    std::optional<ResultadoConferencia> conferencia;
    // A report of the Conferência alone: no summary, no reconciliation.
    bool somenteConferencia = false;
    // The export's number within its competence ("Envio nº 2"); 0 outside an export.
    int envio = 0;
};

// The header of a report of the selected competence (entity, competence, operator, now), with nothing
// in it yet.
DocumentoResumo CabecalhoDoDocumento(const TEstadoEcontas &estado);

struct TabelasEnviadas;

// Summary and reconciliation of the selected competence, stamped now with the state's operator; made
// from the export's rows of the work tables where it can.
DocumentoResumo MontarDocumentoResumo(const TEstadoEcontas &estado, const TabelasEnviadas *tabelas = nullptr);

// The report on paper is drawn by a part that needs the graphics library, which the core does not
// link: the programs install it at start (the windows program and the batch command alike).
using GeradorPdfResumo = QByteArray (*)(const DocumentoResumo &documento);
void InstalarGeradorPdfResumo(GeradorPdfResumo gerador);
// The PDF of the report; raises Falha when no generator is installed.
QByteArray GerarPdfResumo(const DocumentoResumo &documento);

// "RESUMO-MMYYYY"
QString NomeBaseResumo(const QString &competencia);

// Writes RESUMO-MMYYYY.pdf and RESUMO-MMYYYY.csv of the document into the folder, and
// CONFERENCIA-MMYYYY.csv when it holds the Conferência; returns their paths.
QStringList GravarArquivosResumo(const DocumentoResumo &documento, const QString &pasta);
