#pragma once
// The Conferência of a generated competence: what a court's validator would reject (identifiers,
// dates, rows that do not hold together) and what the clerk should look at before sending (accumulated
// posts, ages, pay, amounts above the payroll, this month against the last). It informs and blocks
// nothing: the documented critique alone gates the generation.
#include "resumo/AchadosConferencia.h"

struct CompetenciaEnviada;
struct TabelasEnviadas;
struct TEstadoEcontas;

struct OpcoesConferencia {
    QString anterior;             // MMYYYY to compare with; empty: the month before
    double limitePercentual = 30; // gross pay that moved by more than this (and R$ 1.000,00)
};

// Reads each work table and payroll sheet once; the competence is the selected one of the state. With
// the competence's work tables already read (the export's), what they hold is not read again. The
// tables' rows are grouped and ordered by the program where it is sure to do it as the engine would;
// otherwise the engine's statements read the competence.
ResultadoConferencia Conferir(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes = {},
                              const TabelasEnviadas *tabelas = nullptr);

// The checks over a reading of the selected competence made elsewhere; the payroll sheets and the month
// to compare with are read here.
ResultadoConferencia ConferirLeitura(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes,
                                     const CompetenciaEnviada &agora);

// The same when the clerk asks for it (the conferir verb, the summary window): the history keeps a row.
ResultadoConferencia ConferirRegistrando(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes = {},
                                         const TabelasEnviadas *tabelas = nullptr);
