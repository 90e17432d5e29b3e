#pragma once
// The checks of what is sent holding together: every row under its staff member's record 040, each
// payment's totals equal to its items, and the amounts against what the payroll paid.
#include "conferencia/DadosConferencia.h"
#include "resumo/AchadosConferencia.h"

QList<Achado> VerificarSemServidor(const CompetenciaEnviada &c);
QList<Achado> VerificarTotaisDosPagamentos(const CompetenciaEnviada &c);
QList<Achado> VerificarRemuneracao(const CompetenciaEnviada &c);
// pago: the earnings the payroll paid, by registration.
QList<Achado> VerificarEnviadoAcimaDoPago(const CompetenciaEnviada &c, const QHash<QString, Dinheiro> &pago);
