#include "common/CategoriasDeRegistro.h"

// Info and debug lines stay off unless the rules turn them on.
Q_LOGGING_CATEGORY(lcEcontasSql, "econtas.sql", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasDb, "econtas.db", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasHistorico, "econtas.historico", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasGeracao, "econtas.geracao", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasResumo, "econtas.resumo", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasConferencia, "econtas.conferencia", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasExportacao, "econtas.exportacao", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEcontasJanela, "econtas.janela", QtWarningMsg)
