#pragma once
// The summary window and the status line after a generation read the competence as the export reads it:
// each work table once, in plain statements whose rows come while the window's events run, and the
// summary and the Conferência made from those rows. The engine's grouped and windowed statements over
// the same tables would hold the window for seconds on a large payroll before their first row; they
// are still taken where the program cannot be sure to group and order as the engine does.
#include "resumo/DocumentoResumo.h"

#include <QString>

struct TEstadoEcontas;

// The selected competence's summary with its Conferência, which the history keeps as the clerk's.
DocumentoResumo LerResumoComConferencia(const TEstadoEcontas &estado);

// "Conferência: N impeditivos, M informativos" of the selected competence, for the status line after a
// generation. The generation is already committed then: a failure here is said in its place and
// logged, not raised.
QString ContagemParaStatus(const TEstadoEcontas &estado);
