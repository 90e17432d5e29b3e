#pragma once
// Informative findings of the Conferência the clerk accepted with a written reason (ECONTAS_ACEITES).
// A finding is known by its group and its key (the registration, or the code of a unit or position).
// An acceptance holds for its competence: the same finding in a later competence shows when it was
// accepted as a hint and waits to be accepted again.
#include "resumo/AchadosConferencia.h"

// Whether the group's findings can be accepted (the informative ones).
bool GrupoAceitavel(const QString &grupo);

// Marks the findings accepted in the competence, and hints at those accepted in an earlier one. Reads
// the table once; without the program's tables it leaves the findings as they are.
void AplicarAceites(ResultadoConferencia &r);

// Accepts the finding of the Conferência (group and key) of its competence with the justification, by the
// operator, and records the action in the history. A second acceptance replaces the text. Raises a Falha
// when the group cannot be accepted, the Conferência has no such finding, or the history is not available.
// Returns the finding's acceptance text ("aceito por ...").
QString AceitarAchado(const ResultadoConferencia &r, const QString &operador, const QString &grupo,
                      const QString &chave, const QString &justificativa);
