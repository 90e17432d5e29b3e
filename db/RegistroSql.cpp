/*
 * Writes the statements run through the module, and the ones that fail, to the econtas.sql
 * category. RegistrarComando also hands each statement to an observer that one process-wide slot
 * holds.
 */
#include "db/RegistroSql.h"

#include <QStringList>

void AtivarRegistroSql(bool ativo)
{
    // QT_LOGGING_RULES, when set, still has the last word.
    QLoggingCategory::setFilterRules(ativo ? QStringLiteral("econtas.*=true") : QString());
}

void RegistrarDesvio(const QLoggingCategory &sala, const QString &texto)
{
    qCInfo(sala).noquote() << texto;
}

namespace {

ObservadorDeComandos &observador()
{
    // The function-local static is built on first use and shared by every caller.
    static ObservadorDeComandos o;
    return o;
}

QString descreverValor(const QVariant &valor)
{
    if (valor.isNull())
        return QStringLiteral("NULL");
    const QString texto = valor.toString();
    // Only strings are quoted, so 1 and '1' read apart.
    return valor.typeId() == QMetaType::QString ? QLatin1Char('\'') + texto + QLatin1Char('\'') : texto;
}

} // namespace

QString DescreverComando(const QString &sql, const QVariantList &valores)
{
    QString linha = sql.simplified();
    if (valores.isEmpty())
        return linha;
    QStringList textos;
    for (const QVariant &valor : valores)
        textos << descreverValor(valor);
    return linha + QStringLiteral(" | valores: ") + textos.join(QStringLiteral(", "));
}

void ObservarComandos(ObservadorDeComandos novo)
{
    observador() = std::move(novo);
}

void RegistrarComando(const QString &sql, const QVariantList &valores, qint64 microssegundos)
{
    if (observador())
        observador()(sql, valores);
    if (!lcEcontasSql().isInfoEnabled())
        return;
    // Microseconds are printed as milliseconds with three decimals: 1234 becomes "1.234 ms |".
    qCInfo(lcEcontasSql).noquote() << QStringLiteral("%1 ms |").arg(microssegundos / 1000.0, 0, 'f', 3)
                                   << DescreverComando(sql, valores);
}

void RegistrarFalha(const QString &sql, const QVariantList &valores, const QString &erro)
{
    if (!lcEcontasSql().isInfoEnabled())
        return;
    qCInfo(lcEcontasSql).noquote() << QStringLiteral("falhou |") << DescreverComando(sql, valores) << "|"
                                   << erro;
}
