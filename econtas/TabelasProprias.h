#pragma once
// The program's own tables in the payroll database: the history of every action (ECONTAS_HISTORICO,
// numbered by ECONTAS_HISTORICO_SEQ) and the Conferência's accepted findings (ECONTAS_ACEITES). They are
// created at start-up when missing; the payroll system's own tables are never altered. Their texts are
// declared UTF8, so they read and write alike whatever character set the database declares.
#include <QString>

namespace TabelasProprias {

// Creates what is missing and grants it to every user of the database, so that each workstation can
// write its rows. Returns why the tables cannot be used (empty when they can); from then on
// Disponiveis() answers the same.
QString Preparar();
bool Disponiveis();
// "Histórico indisponível: <motivo>"
QString MensagemIndisponivel(const QString &motivo);

// For tests: what Preparar found, as if it had run on a database without the tables' rights.
void DefinirDisponiveis(bool disponiveis);

} // namespace TabelasProprias
