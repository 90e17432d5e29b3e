/*
 * Holds a table's rows with their packed bytes and sends them in EXECUTE BLOCK batches. acomodar
 * places the held rows, in order, into the block being filled: up to Pedacos parameters of
 * BytesPorPedaco bytes each, counted by m_noBloco. enviarBloco sends the placed rows through one
 * reused command, drops them and places the rest into a new block. With a group, placement waits
 * until a row of another group arrives. substituir re-encodes a changed row and redoes placement
 * when that row was already placed.
 */
#include "econtas/InsercaoEmBlocos.h"

#include "db/ComoOBanco.h"
#include "econtas/PacoteDeLinhas.h"

#include <QString>

#include <algorithm>

namespace {

QList<int> Posicoes(const TabelaTrabalho &tabela, const QStringList &colunas)
{
    QList<int> posicoes;
    for (const QString &coluna : colunas)
        posicoes << tabela.posicao(coluna);
    return posicoes;
}

// The longest text a value of the column can be given as: four bytes a character for a text, the
// longest number, date or decimal otherwise.
int BytesNoMaximo(const ColunaTrabalho &coluna)
{
    // A text column of 100 characters counts 400 bytes. 23 is the longest number, date or decimal
    // text listed.
    if (coluna.tipo == TipoColuna::Texto)
        return coluna.tamanho() * 4;
    return 23; // "-2147483648", "9999-12-31 23:59:59.999", "-99999999999999.9999"
}

} // namespace

TInsercaoEmBlocos::TInsercaoEmBlocos(const TabelaTrabalho &tabela, const QStringList &grupo)
    : m_tabela(tabela), m_grupo(Posicoes(tabela, grupo)), m_chave(Posicoes(tabela, tabela.chave()))
{
}

TInsercaoEmBlocos::~TInsercaoEmBlocos() = default;

// Each column adds 2 bytes for its length prefix. With 452 bytes a row, a parameter holds
// BytesPorPedaco / 452 rows by integer division, times Pedacos parameters.
int TInsercaoEmBlocos::linhasPorBloco(const TabelaTrabalho &tabela)
{
    int bytes = 0;
    for (const ColunaTrabalho &coluna : tabela.colunas())
        bytes += 2 + BytesNoMaximo(coluna);
    return PacoteDeLinhas::Pedacos * (PacoteDeLinhas::BytesPorPedaco / bytes);
}

void TInsercaoEmBlocos::adicionar(const QVariantList &valores)
{
    // Compared with the previous last row before the new one is appended. Without a group, every
    // row goes on to placement.
    const bool abreGrupo =
        !m_grupo.isEmpty() && !m_pendentes.isEmpty() && !mesmoGrupo(m_pendentes.last().valores, valores);
    m_pendentes.append({valores, PacoteDeLinhas::Codificar(m_tabela, valores)});
    // A row of the same group is only held: neither it nor its group is placed yet.
    if (!m_grupo.isEmpty() && !abreGrupo)
        return;
    acomodar();
    // Only the rows before the one just given may go: with a group, it opens the group being written.
    while (blocoCheio() && (m_grupo.isEmpty() || m_noBloco < m_pendentes.size() - 1))
        enviarBloco();
}

void TInsercaoEmBlocos::acomodar()
{
    while (m_noBloco < m_pendentes.size()) {
        const int bytes = int(m_pendentes[m_noBloco].pacote.size());
        // When a row does not fit, placement moves to the next parameter. It stops at the last
        // parameter, or when the row does not fit even an empty one; that row then stays unplaced
        // and blocoCheio reports true.
        if (m_usados + bytes > PacoteDeLinhas::BytesPorPedaco) {
            if (m_pedaco + 1 == PacoteDeLinhas::Pedacos || m_usados == 0)
                return;
            ++m_pedaco;
            m_usados = 0;
            continue;
        }
        m_usados += bytes;
        ++m_noBloco;
    }
}

void TInsercaoEmBlocos::recomecarBloco()
{
    m_noBloco = 0;
    m_pedaco = 0;
    m_usados = 0;
    acomodar();
}

bool TInsercaoEmBlocos::mesmoGrupo(const QVariantList &a, const QVariantList &b) const
{
    // Only the group's columns are compared; the other values may differ.
    return std::all_of(m_grupo.cbegin(), m_grupo.cend(), [&](int c) { return MesmoValor(a[c], b[c]); });
}

bool TInsercaoEmBlocos::substituir(const QVariantList &chave, const QStringList &colunas,
                                   const QVariantList &valores)
{
    // Searches newest first, so the latest row with the key is the one changed. chave holds the
    // values in the order of tabela.chave().
    for (qsizetype l = m_pendentes.size() - 1; l >= 0; --l) {
        Linha &linha = m_pendentes[l];
        bool mesma = true;
        for (qsizetype k = 0; k < m_chave.size() && mesma; ++k)
            mesma = MesmoValor(linha.valores[m_chave[k]], chave[k]);
        if (!mesma)
            continue;
        for (qsizetype c = 0; c < colunas.size(); ++c)
            linha.valores[m_tabela.posicao(colunas[c])] = valores[c];
        linha.pacote = PacoteDeLinhas::Codificar(m_tabela, linha.valores);
        // An already placed row may change size and no longer fit where it was, so placement
        // restarts from the first row held. A row not yet placed is placed later anyway.
        if (l < m_noBloco)
            recomecarBloco();
        return true;
    }
    return false;
}

void TInsercaoEmBlocos::descarregar()
{
    // Places any rows held back for a group first, then sends blocks until nothing is held.
    acomodar();
    while (!m_pendentes.isEmpty())
        enviarBloco();
}

void TInsercaoEmBlocos::enviarBloco()
{
    QVariantList pedacos;
    QByteArray pedaco;
    // Rebuilds the parameters from the placed rows with the same > test acomodar used, so each
    // parameter holds the rows counted for it.
    for (qsizetype l = 0; l < m_noBloco; ++l) {
        const QByteArray &pacote = m_pendentes[l].pacote;
        if (pedaco.size() + pacote.size() > PacoteDeLinhas::BytesPorPedaco) {
            pedacos << QString::fromUtf8(pedaco);
            pedaco.clear();
        }
        pedaco += pacote;
    }
    pedacos << QString::fromUtf8(pedaco);
    // Unused parameters get empty text, so the statement always receives Pedacos values. The
    // block's loop reads nothing from an empty one.
    while (pedacos.size() < PacoteDeLinhas::Pedacos)
        pedacos << QString(QStringLiteral(""));
    // The statement is built once, on the first block, and reused for every later block.
    if (!m_comando)
        m_comando = std::make_unique<Sql::Comando>(PacoteDeLinhas::SqlDoBloco(m_tabela));
    m_comando->executar(pedacos);
    // The sent rows are dropped only after executar returns.
    m_pendentes.remove(0, m_noBloco);
    recomecarBloco();
}
