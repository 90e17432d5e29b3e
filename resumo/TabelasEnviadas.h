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

// Whether the engine groups the table's rows by these columns exactly as the program groups their
// texts, and orders the groups as the program orders those texts: every cell a text of letters and
// digits, with no NULL and no blank, and, where a column has lower-case or accented letters, no two of
// its texts the same without accents and case, and its texts in the same order with and without them
// (what a case- or accent-blind collation or the padding of blanks could put in one group, or in
// another order, stays with the engine).
bool AgrupaComoOBanco(const RowSet &tabela, const QStringList &colunas);
