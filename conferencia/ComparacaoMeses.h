#pragma once
// This month against the last one generated: who entered and who left (with the dismissal the payroll
// records, or without one, the likely omission), who changed units, the positions that appeared or
// vanished, gross pay that moved beyond the limit, and each unit's staff and gross pay side by side.
#include "conferencia/DadosConferencia.h"
#include "resumo/AchadosConferencia.h"

// limitePercentual: a gross pay that moved by more than this and by more than R$ 1.000,00 is a finding.
// demissoes: the dismissals of the leave register, by registration. Fills `unidades`.
QList<Achado> CompararComAnterior(const CompetenciaEnviada &agora, const CompetenciaEnviada &antes,
                                  const QHash<QString, QDate> &demissoes, double limitePercentual,
                                  QList<QuadroUnidade> &unidades);
