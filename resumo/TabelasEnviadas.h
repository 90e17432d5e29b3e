#pragma once
// The competence as the export already holds it: its work tables' rows, read once for the submission
// files, give the summary and the Conferência what they would otherwise read again through the engine.
#include "db/RowSet.h"

#include <QStringList>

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

// The seven tables of one competence as they are stored: every column, the rows in no order (no sort
// for the engine, with or without an index on the table). Without the items, 042 and 043 are left
// unread (closed), and so is every table but 040 when the month has no staff.
struct TabelasDaCompetencia {
    RowSet t010, t020, t030, t040, t041, t042, t043;
    TabelasEnviadas enviadas() const { return {t010, t020, t030, t040, t041, t042, t043}; }
};
TabelasDaCompetencia LerTabelasDaCompetencia(const QString &competencia, bool comItens = true);
