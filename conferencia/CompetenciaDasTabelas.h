#pragma once
// The competence as the export already holds it: its work tables' rows, read once for the submission
// files, give the Conferência what it would otherwise read again through the engine.
#include "conferencia/DadosConferencia.h"

#include <optional>

class RowSet;

// Every row of the competence in each work table.
struct TabelasEnviadas {
    const RowSet &t010;
    const RowSet &t020;
    const RowSet &t030;
    const RowSet &t040;
    const RowSet &t041;
    const RowSet &t042;
    const RowSet &t043;
};

// What LerCompetenciaEnviada(competencia) reads, made from the rows: the same staff with their payments
// added up, payments whose totals differ from their items and rows without a record 040, in the same
// order. Nothing when the program cannot be sure to group and order as the engine does (a key or code
// that is not of digits and capital letters, rows that tie on the whole order): the caller reads it then.
std::optional<CompetenciaEnviada> CompetenciaDasTabelas(const QString &competencia, const TabelasEnviadas &t);
