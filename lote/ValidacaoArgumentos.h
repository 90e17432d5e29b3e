#pragma once
// The values of the batch command's arguments, checked before the database is opened: a usage error
// never touches the database file.
#include "lote/Verbos.h"

#include <QDate>

// False with the reason when a value of the verb's arguments or options is not acceptable: the
// competence of a verb that names one, the payment date, and what the verb checks itself.
bool ValidarValoresDoVerbo(const DefinicaoVerbo &verbo, const ArgumentosLote &args, QString &erro);

// The first argument is a competence (MMAAAA) of the command's year.
bool ValidarCompetenciaDoAno(const ArgumentosLote &args, QString &erro);
