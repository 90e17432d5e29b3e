#pragma once
// What the Conferência reads: the competence's work tables (what will be sent), each read once, and
// the payroll behind them (the earnings of the month's sheets, the dismissals of the leave register).
#include "db/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

struct TEstadoEcontas;

// The six totals of a payment, as record 041 holds them or as its items (043) add up.
struct TotaisPagamento {
    Dinheiro remuneracaoBase;    // REMUNBASE: items of bonus type 99
    Dinheiro gratificacoes;      // TOTGRATFUNC: type 0
    Dinheiro outrasRemuneracoes; // TOTOUTREMU: type 1
    Dinheiro descontos;          // TOTDESC: discount items
    Dinheiro contribuicao;       // CONTRIBPREV: K8, or W1 when there is no K8
    Dinheiro irrf;               // IRRF: K9
    bool operator==(const TotaisPagamento &) const = default;
    Dinheiro bruto() const { return remuneracaoBase + gratificacoes + outrasRemuneracoes; }
};

// Each total: its column in record 041 and how the payment builder adds it up from the items (043).
struct ColunaTotal {
    const char *coluna; // what it adds up of the payment's items: RegraDosTotais
    Dinheiro TotaisPagamento::*campo;
};
const std::array<ColunaTotal, 6> &ColunasTotais();

// Where a row of a staff member stands: "CNPJ|UG|UO|MATRICULA".
QString ChaveServidor(const QString &cnpj, const QString &ug, const QString &uo, const QString &matricula);

// A staff member's record 040 with what his payments (041) add up to.
struct ServidorEnviado {
    QString cnpj;
    QString ug;
    QString uo;
    QString matricula;
    QString cpf;
    QString nome;
    QString pispasep;
    QDate nascimento;
    QDate admissao;
    QDate demissao;
    QString codcargo;     // his payments' position (the smallest code when they name more than one)
    Dinheiro bruto;       // his payments' earnings
    Dinheiro brutoMensal; // of the monthly payments alone (no 13th salary)
    Dinheiro descontos;   // his payments' discounts
};

// "mensal 29/02/2024", "13º adiantamento 20/12/2024", "13º final …" of a payment's type and date.
QString DescricaoDoPagamento(int tipo, const QDate &dia);

// A payment whose totals differ from its items.
struct PagamentoDivergente {
    QString chaveServidor;
    QString ug;
    QString uo;
    QString matricula;
    QString descricao; // "mensal 29/02/2024", "13º adiantamento 20/12/2024", …
    TotaisPagamento enviado;
    TotaisPagamento itens;
};

struct LinhaOrfa {
    QString tabela; // "ECONTAS_041" …
    QString ug;
    QString uo;
    QString matricula;
};

struct CompetenciaEnviada {
    QString competencia;
    QList<ServidorEnviado> servidores;               // in UG, UO, registration order
    QList<PagamentoDivergente> divergentes;          // payments whose totals are not the sums of their items
    QList<LinhaOrfa> semServidor;                    // 041, 042 and 043 rows without their 040
    QHash<QString, QString> cargos;                  // "UG|UO|CODIGO" -> description (030)
    QHash<QString, QString> unidadesGestoras;        // UG -> description (010)
    QHash<QString, QString> cnpjDasUnidadesGestoras; // UG -> CNPJ (010)
    QHash<QString, QString> unidadesOrcamentarias;   // "UG|UO" -> description (020)
    // Description of a position, by the UG, UO and code of a payment.
    QString descricaoDoCargo(const QString &ug, const QString &uo, const QString &codigo) const;
};

// The competence's work tables, read by a few statements over whole sets: the staff with their payments
// added up, only the payments whose totals differ from their items and only the rows without a record
// 040. `completa` false reads only what another month is compared by (the staff, their pay, the units
// and the positions).
CompetenciaEnviada LerCompetenciaEnviada(const QString &competencia, bool completa = true);

// The earnings the payroll paid each staff member in the competence (TOTPROV of the active rows of the
// month's sheet, of the complementary sheets chosen for the month and of the 13th-salary sheets), by
// registration.
QHash<QString, Dinheiro> ProventosDaFolha(const TEstadoEcontas &estado);

// The last dismissal (leave kind "2") the leave register holds for each registration.
QHash<QString, QDate> DemissoesRegistradas();
