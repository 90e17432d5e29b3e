#pragma once
// The Conferência's reading of the competence made from the rows the export already holds.
#include "conferencia/DadosConferencia.h"
#include "resumo/TabelasEnviadas.h"

#include <optional>

// What LerCompetenciaEnviada(competencia, completa) reads, made from the rows: the same staff with their
// payments added up and, when complete, payments whose totals differ from their items and rows without a
// record 040, in the same order (without them 042 and 043 are not looked at). Nothing when the program
// cannot be sure to group and order as the engine does (a key or code that is not of digits and capital
// letters, rows that tie on the whole order): the caller reads it then.
std::optional<CompetenciaEnviada> CompetenciaDasTabelas(const QString &competencia, const TabelasEnviadas &t,
                                                        bool completa = true);
