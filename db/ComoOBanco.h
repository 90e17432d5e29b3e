#pragma once
// The program's one place for "as the engine would": how the engine compares, orders, trims and groups
// codes and texts, and whether the program can be sure of it under every character set and collation.
// Where it cannot, the caller takes the general path (the engine's own statement) and says so in its
// room's log; no room decides that on its own.
//
// Ordering: how the engine orders two values of one column in an ascending ORDER BY, and whether the
// program can be sure of that order under any character set and collation. Sure: NULL before any value;
// numbers by value; dates and times by their calendar fields; two equal texts; two texts of digits and
// capital letters that differ before their trailing blanks; two texts of letters and digits whose order is
// the same as stored (a binary collation) and without accents and case (the loosest one), and which differ
// there. Not sure: any other two texts (blanks, signs, and case and accents elsewhere, depend on the
// collation; texts that differ only in trailing blanks tie in the engine, in an order of its own), and
// values of different or other types.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class RowSet;

// A text as the engine compares CHAR values: trailing blanks (the padding) do not count.
QString SemBrancosFinais(const QString &texto);

// A code of digits and capital letters A to Z only (empty included): two such codes are equal in the
// engine, under any character set and collation, exactly when they are equal here.
bool SoDigitosEMaiusculas(const QString &texto);

struct OrdemDoBanco {
    // Below zero when a comes first. Always a total preorder, also where the program is not sure, so
    // that rows can be sorted by it before the order is checked.
    int comparacao = 0;
    bool certa = true;
};

OrdemDoBanco CompararComoOBanco(const QVariant &a, const QVariant &b);

// The same value, as a writer reads it: both NULL, or the same type and the same text, number, date
// or time.
bool MesmoValor(const QVariant &a, const QVariant &b);

// A text as the loosest collation compares it: without its trailing blanks, accents and case. Two texts
// equal under any collation the engine offers are equal here; two texts that are equal here and differ
// before their trailing blanks are equal under some collations only.
QString TextoSemCaixaNemAcento(const QString &texto);

// Letters (Latin-1's accented ones too) and digits only: every collation orders such texts alike once
// accents and case are set aside (digits before letters, letters in the alphabet's order). Blanks,
// signs and other characters each collation places its own way.
bool SoLetrasEDigitos(const QString &texto);

// The codes of one reading that the program joins or groups by itself. They join and group here as in
// the engine under every collation while each is of letters and digits once its trailing blanks (the
// padding) are set aside, and no two that differ there are the same without accents and case ("b2" and
// "B2" are one code under a case-blind collation, two under a binary one).
class CodigosDaLeitura {
public:
    // Notes a code without its trailing blanks. False when the program cannot be sure of the engine: a
    // character other than a letter or a digit, or a code noted before that differs from this one as
    // stored but not without accents and case.
    bool anotar(const QString &codigo);

private:
    QSet<QString> m_simples;                   // digits and capitals: their own loosest reading
    QHash<QString, QString> m_porLeituraSolta; // the others, by their loosest reading
};

// Whether the engine groups the table's rows by these columns exactly as the program groups their
// texts, and orders the groups as the program orders those texts: every cell a text of letters and
// digits, with no NULL and no blank, and, where a column has lower-case or accented letters, no two of
// its texts the same without accents and case, and its texts in the same order with and without them
// (what a case- or accent-blind collation or the padding of blanks could put in one group, or in
// another order, stays with the engine).
bool AgrupaComoOBanco(const RowSet &tabela, const QStringList &colunas);

// A code compared with a literal of digits and capitals: Incerta where the two differ as stored but not
// without accents and case (equal under some collations only).
enum class IgualdadeAoLiteral { Igual, Diferente, Incerta };
IgualdadeAoLiteral CompararComLiteral(const QString &codigo, QLatin1StringView literal);

// A value that a statement sorts or joins on, as the engine compares it. A text is kept twice: as
// stored less its trailing blanks (how a binary collation compares it) and without accents and case
// (how the loosest collation does); the program is sure of the engine only where the two agree.
struct ValorComparavel {
    enum Tipo { Nulo, Numero, Texto } tipo;
    qlonglong numero = 0;
    QString texto;
    QString semCaixa;
};

// NULL, an integer, or a text of letters and digits whose trailing blanks are padding; nothing for
// anything else, which the program cannot compare as the engine does under every character set and
// collation.
std::optional<ValorComparavel> ComparavelComoOBanco(const QVariant &valor);

// NULL first, as the engine sorts ascending. A column's values are all numbers or all texts. Texts by
// their loosest reading (semCaixa) or as stored.
int CompararValores(const ValorComparavel &a, const ValorComparavel &b, bool semCaixa);

using ChaveComparavel = std::vector<ValorComparavel>;
int CompararChaves(const ChaveComparavel &a, const ChaveComparavel &b, bool semCaixa);

// The order of a set sorted by its loosest reading, then as stored: sure when every collation gives it,
// that is when two neighbours equal in the loosest reading are equal as stored (VizinhosNaMesmaOrdem),
// and two that differ there come in the same order as stored.
int OrdemDasChaves(const ChaveComparavel &a, const ChaveComparavel &b);
bool VizinhosNaMesmaOrdem(const ChaveComparavel &a, const ChaveComparavel &b);

// A code in a cell of the row set's current row, as the engine compares it under any character set and
// collation: a declared text whose trailing blanks are padding, compared by the program while the codes
// of its column noted so far allow it (CodigosDaLeitura). NULL stands apart (it joins nothing); any other
// value is Incerto.
enum class CodigoDaCelula { Comparavel, Nulo, Incerto };
CodigoDaCelula LerCodigoComoOBanco(const RowSet &linha, const QString &campo, CodigosDaLeitura &daColuna,
                                   QString &codigo);
