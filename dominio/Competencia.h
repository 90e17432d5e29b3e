#pragma once
// A competence, as the control table, the work tables and the files write it: MMYYYY.
#include <QDate>
#include <QString>

// The last day of the competence's month.
QDate UltimoDiaDaCompetencia(const QString &mmYYYY);

// The month before, or December of the year before.
QString CompetenciaAnterior(const QString &mmYYYY);

// YYYYMM: competences compared as texts in this form are in calendar order.
QString CompetenciaEmOrdem(const QString &mmYYYY);
