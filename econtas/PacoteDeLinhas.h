#pragma once
// Rows of a work table packed as text for one EXECUTE BLOCK that unpacks them and inserts them one by one
// in a loop, so that one round trip carries thousands of rows. A block with one parameter per value and
// one INSERT per row stops far sooner: at 255 INSERTs (the engine's contexts) and at its statement's text.
// Through an office network every round trip counts.
//
// A row is its values one after the other, each as two characters giving the length in bytes of its
// text (or that it is NULL) and that text, in UTF-8. Each value is the text the driver would have made
// of it for a parameter of its column (the number, the decimal with the column's scale, the date and
// time), and the block assigns it to a variable of the column's type, so the engine converts, checks and
// translates it exactly as it does a bound value of a single insert.
#include "econtas/TabelasTrabalho.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

namespace PacoteDeLinhas {

// The texts one block takes: this many parameters of this many bytes each (a text parameter holds at
// most 32,765 bytes; Firebird 3 took a message of 64 of them, 2 MB). A row is never split between two of
// them. 256 KB a block is a few thousand items of 043, one round trip where single inserts paid one each.
inline constexpr int Pedacos = 8;
inline constexpr int BytesPorPedaco = 32000;

// The row as the block reads it.
QByteArray Codificar(const TabelaTrabalho &tabela, const QVariantList &valores);

// The statement that inserts every row packed in its parameters, in the order they were packed.
QString SqlDoBloco(const TabelaTrabalho &tabela);

} // namespace PacoteDeLinhas
