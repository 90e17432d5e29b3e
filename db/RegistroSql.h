#pragma once
// The log of the statements the module runs, category "econtas.sql": each statement with its bound
// values and its time, and each statement the database refused. Beside it, each room's category logs
// each time a run takes its slower, surer path (a record source read by its own statement instead of
// derived, a table read again in the engine's order) with the reason, and each transaction rolled back.
// All are off unless turned on, by QT_LOGGING_RULES or by AtivarRegistroSql (the batch command's
// --detalhes).
#include "common/CategoriasDeRegistro.h"

#include <QString>
#include <QVariantList>

#include <functional>

void AtivarRegistroSql(bool ativo);

// The statement on one line, then its values in order: "SELECT … | valores: 1, 'FEV'".
QString DescreverComando(const QString &sql, const QVariantList &valores);

void RegistrarComando(const QString &sql, const QVariantList &valores, qint64 microssegundos);
void RegistrarFalha(const QString &sql, const QVariantList &valores, const QString &erro);
// "Transação desfeita: …" (econtas.db), "Fonte 020 lida por sua própria instrução: …" (econtas.geracao).
void RegistrarDesvio(const QLoggingCategory &sala, const QString &texto);

// Hands every statement run from now on, with its values, to the observer, whether the log is on or not
// (the benchmark records what a phase runs); an empty one stops it.
using ObservadorDeComandos = std::function<void(const QString &sql, const QVariantList &valores)>;
void ObservarComandos(ObservadorDeComandos observador);
