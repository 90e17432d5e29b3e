#pragma once
// The engine's failures that a clerk can act on, told in Portuguese: the server does not answer, the
// connection fell during an action, the database file is held by another program, the user or password
// was refused, the file is not a database or is missing. The engine's own text stays with the failure as
// its details ("Detalhes" in the window, --detalhes in the batch command).
#include "common/Falha.h"

#include <QString>
#include <QVariantList>

namespace Sql {

// The cause in Portuguese for the engine's text; empty when the engine's text is all there is to say
// (a refused statement, a constraint), in which case the engine's text is shown as it is.
// `banco`, when given, is named where the cause is the database's file.
QString CausaEmPortugues(const QString &textoDoMotor, const QString &banco = {});
// The failure of a statement or call the engine refused: the cause in Portuguese when there is one,
// else the engine's text; the engine's text as the details.
Falha FalhaDoMotor(const QString &textoDoMotor, const QString &comando = {},
                   const QVariantList &valores = {});

} // namespace Sql
