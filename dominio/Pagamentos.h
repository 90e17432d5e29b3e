#pragma once
// A payment (record 041) as every part of the program counts it: its type, and its earnings, the sum of
// its base pay, functional bonuses and other pay (the totals of its 043 items of bonus type 99, 0 and 1).
#include <QString>
#include <QStringList>

// TIPOPAGTO.
enum class TipoPagamento { Mensal = 1, DecimoTerceiroAdiantamento = 2, DecimoTerceiroFinal = 3 };

constexpr int CodigoDoTipo(TipoPagamento tipo)
{
    return int(tipo);
}

// "mensal", "13º adiantamento", "13º final"; "tipo N" for a code no payment type has.
QString NomeDoTipoPagamento(int codigo);

// What each total of a payment (041) adds up of its items (043): the earnings by the item's bonus type
// (TIPOGRAT), the discounts by their mark, the social-security contribution and the income tax by event.
namespace RegraDosTotais {
constexpr int TipoGratRemuneracaoBase = 99;                       // REMUNBASE
constexpr int TipoGratGratificacoes = 0;                          // TOTGRATFUNC
constexpr int TipoGratOutrasRemuneracoes = 1;                     // TOTOUTREMU
inline constexpr QLatin1StringView MarcaDeDesconto{"T"};          // TOTDESC: DESCONTO = 'T'
inline constexpr QLatin1StringView EventoPrevidencia{"K8"};       // CONTRIBPREV: K8,
inline constexpr QLatin1StringView EventoPrevidenciaSemK8{"W1"};  // or W1 when the payment has no K8
inline constexpr QLatin1StringView EventoIrrf{"K9"};              // IRRF

// Whether an item of this bonus type counts in one of the earnings' totals; "0, 1, 99" for an SQL IN.
bool ContaNosProventos(int tipograt);
QString SqlTiposDosProventos();

// The same, as SQL over the items of one payment (VALOR, TIPOGRAT, DESCONTO, CODEVENTO of ECONTAS_043),
// for REMUNBASE, TOTGRATFUNC, TOTOUTREMU, TOTDESC, CONTRIBPREV and IRRF.
QString SqlDoTotal(const QString &coluna);
} // namespace RegraDosTotais

// The 041 columns whose sum is the payment's earnings, in the record's order.
const QStringList &ColunasDosProventos();

// The earnings as an SQL expression: each column of ColunasDosProventos() written by `forma` (%1 the
// column), joined by " + ". The default counts an empty column as zero.
QString SqlProventos(const QString &forma = QStringLiteral("COALESCE(%1, 0)"));
