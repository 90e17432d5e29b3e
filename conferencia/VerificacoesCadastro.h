#pragma once
// The checks of who is sent: identifiers (CPF, PIS/PASEP, CNPJ) as a court's validator checks them,
// dates that cannot be, ages a clerk should look at, and one person under several registrations.
#include "conferencia/DadosConferencia.h"
#include "resumo/AchadosConferencia.h"

// fimDaCompetencia: the competence's last day.
QList<Achado> VerificarIdentificadores(const CompetenciaEnviada &c, const QString &cnpjEntidade,
                                       const QString &nomeEntidade);
QList<Achado> VerificarDatas(const CompetenciaEnviada &c, const QDate &fimDaCompetencia);
QList<Achado> VerificarMesmoCpf(const CompetenciaEnviada &c);

// Years between two days, as a birthday counts them.
int IdadeEm(const QDate &nascimento, const QDate &dia);
