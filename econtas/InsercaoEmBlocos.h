#pragma once
// Rows of one work table sent to the database many at a time: one EXECUTE BLOCK carries the rows packed
// in its parameters (see PacoteDeLinhas) and inserts them in the order they were given, so a generation
// through a server pays one round trip per block of hundreds of rows instead of one per row. A block is
// sent when the next row no longer fits it, and when the rows are flushed. A block refused by the
// database raises the failure of its statement, like a single insert. Blocks run only inside the caller's
// transaction: the driver takes a block for a procedure call, which it never commits by itself.
#include "db/Sql.h"
#include "econtas/TabelasTrabalho.h"

#include <QByteArray>
#include <QList>
#include <QVariantList>

#include <memory>

class TInsercaoEmBlocos {
public:
    // grupo: columns whose values a run of consecutive rows shares (a payment's items). With a group, full
    // blocks are sent only when a row of another group comes: the rows of the group being written stay
    // held, so that substituir finds them.
    explicit TInsercaoEmBlocos(const TabelaTrabalho &tabela, const QStringList &grupo = {});
    ~TInsercaoEmBlocos();

    // Keeps the row; sends the full blocks when one is full (with a group: and the row opens another).
    void adicionar(const QVariantList &valores);
    // Gives the newest row still held whose key columns hold exactly these values the values of the
    // named columns; false when no row held has that key.
    bool substituir(const QVariantList &chave, const QStringList &colunas, const QVariantList &valores);
    // Sends every row kept, in order.
    void descarregar();
    // The rows given and not yet sent.
    qsizetype pendentes() const { return m_pendentes.size(); }

    // The fewest rows of this table a block carries: each of its texts as long as the column allows, in
    // characters of four bytes. Rows as a payroll has them are several times shorter.
    static int linhasPorBloco(const TabelaTrabalho &tabela);

private:
    struct Linha {
        QVariantList valores;
        QByteArray pacote;
    };

    // Places the rows held after those already placed in the block being filled, as far as they fit.
    void acomodar();
    void recomecarBloco();
    bool blocoCheio() const { return m_noBloco < m_pendentes.size(); }
    // Sends the rows placed in the block.
    void enviarBloco();

    bool mesmoGrupo(const QVariantList &a, const QVariantList &b) const;

    const TabelaTrabalho &m_tabela;
    QList<int> m_grupo;
    QList<int> m_chave;
    QList<Linha> m_pendentes;
    // The first m_noBloco rows held fill the block being made, up to m_usados bytes of its parameter
    // m_pedaco.
    qsizetype m_noBloco = 0;
    int m_pedaco = 0;
    int m_usados = 0;
    std::unique_ptr<Sql::Comando> m_comando;
};
