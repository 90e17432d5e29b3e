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

// The 041 columns whose sum is the payment's earnings, in the record's order.
const QStringList &ColunasDosProventos();

// The earnings as an SQL expression: each column of ColunasDosProventos() written by `forma` (%1 the
// column), joined by " + ". The default counts an empty column as zero.
QString SqlProventos(const QString &forma = QStringLiteral("COALESCE(%1, 0)"));
