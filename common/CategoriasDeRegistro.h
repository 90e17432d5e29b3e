#pragma once
// The module's log categories, one per room, all off unless QT_LOGGING_RULES turns them on (for example
// QT_LOGGING_RULES="econtas.conferencia=true") or the batch command's --detalhes turns on "econtas.*".
// What each one logs is listed in docs/conventions.md.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEcontasSql)         // econtas.sql: each statement, its values and its time
Q_DECLARE_LOGGING_CATEGORY(lcEcontasDb)          // econtas.db: transactions rolled back
Q_DECLARE_LOGGING_CATEGORY(lcEcontasHistorico)   // econtas.historico: history rows that could not be kept
Q_DECLARE_LOGGING_CATEGORY(lcEcontasGeracao)     // econtas.geracao: sources read by their own statement
Q_DECLARE_LOGGING_CATEGORY(lcEcontasResumo)      // econtas.resumo: what the summary leaves to the engine
Q_DECLARE_LOGGING_CATEGORY(lcEcontasConferencia) // econtas.conferencia: tables read again by the engine
Q_DECLARE_LOGGING_CATEGORY(lcEcontasExportacao)  // econtas.exportacao: tables reread, folders not put back
Q_DECLARE_LOGGING_CATEGORY(lcEcontasJanela)      // econtas.janela: the window left without an answer
