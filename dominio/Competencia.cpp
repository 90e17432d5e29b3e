/*
 * Date arithmetic on MMYYYY competence texts, all done through the month's first day.
 */
#include "dominio/Competencia.h"

namespace {

QDate PrimeiroDia(const QString &mmYYYY)
{
    return QDate(mmYYYY.mid(2, 4).toInt(), mmYYYY.left(2).toInt(), 1);
}

} // namespace

QDate UltimoDiaDaCompetencia(const QString &mmYYYY)
{
    const QDate primeiro = PrimeiroDia(mmYYYY);
    // Example: 022024 gives 1 Feb 2024 plus 28 days, 29 Feb 2024.
    return primeiro.addDays(primeiro.daysInMonth() - 1);
}

QString CompetenciaAnterior(const QString &mmYYYY)
{
    return PrimeiroDia(mmYYYY).addMonths(-1).toString(QStringLiteral("MMyyyy"));
}

QString CompetenciaEmOrdem(const QString &mmYYYY)
{
    // Example: 032024 becomes 202403.
    return mmYYYY.mid(2) + mmYYYY.left(2);
}
