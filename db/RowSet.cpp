/*
 * Keeps a query's whole result in memory and walks it with a cursor. carregar reads the rows
 * through LeituraConsulta and stores each cell as one 64-bit word in row-major m_dados. A word is
 * either a double's own bits or a box in a NaN pattern holding an int, a typed NULL, or an index
 * into m_outros. The cursor counts visible rows, which filtrar narrows to m_visiveis. locate
 * caches a hash index for each field list in m_indices, and ordenar and adicionarLinha discard
 * those indexes.
 */
#include "db/RowSet.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/LeituraConsulta.h"
#include "db/Sql.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace {

// Cells whose top 16 bits are this pattern (a NaN the hardware never produces) are boxed values; bits
// 44 to 47 say which kind, the low bits carry it.
constexpr quint64 Caixa = 0xFFF9000000000000ull;
constexpr quint64 MascaraCaixa = 0xFFFF000000000000ull;
constexpr quint64 TipoNulo = 0, TipoInteiro = 1, TipoOutro = 2;

constexpr quint64 Encaixar(quint64 tipo, quint64 carga)
{
    // The type goes in bits 44 to 47 and the payload keeps 44 bits. For -5, Encaixar(TipoInteiro,
    // 0xFFFFFFFB) stores the 32-bit pattern, and ler turns it back into -5.
    return Caixa | (tipo << 44) | (carga & 0xFFFFFFFFFFFull);
}

QString chave(const QStringList &partes)
{
    // Parts are joined with the unit separator, so [A, BC] and [AB, C] give different keys.
    return partes.join(QChar(0x1f));
}

int compararValores(const QVariant &a, const QVariant &b)
{
    // NULL sorts before every value and equals another NULL.
    if (a.isNull() && b.isNull())
        return 0;
    if (a.isNull() || b.isNull())
        return a.isNull() ? -1 : 1;
    const int tipoA = a.metaType().id(), tipoB = b.metaType().id();
    const auto numerico = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double ||
               t == QMetaType::Float || t == QMetaType::Short;
    };
    // Numbers of different types compare by value, so an int 2 sorts before a double 2.5; other
    // mixes compare as texts.
    if (numerico(tipoA) && numerico(tipoB)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (tipoA == QMetaType::QDateTime && tipoB == QMetaType::QDateTime) {
        const auto x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.toString().compare(b.toString());
}

} // namespace

RowSet RowSet::abrir(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Sql::Conexao());
    consulta.setForwardOnly(true);
    Sql::Preparar(consulta, sql, parametros);
    Sql::Rodar(consulta, parametros);
    return carregar(consulta);
}

RowSet RowSet::carregar(QSqlQuery &consulta)
{
    RowSet r;
    r.m_aberto = true;
    LeituraConsulta leitura(consulta);
    const QSqlRecord &registro = leitura.registro();
    const int n = registro.count();
    // Each column's name, CHAR flag and type are taken from the record before any row is read.
    for (int i = 0; i < n; ++i) {
        r.m_campos << registro.fieldName(i);
        r.indexarNome(registro.fieldName(i), i);
        r.m_char.push_back(leitura.ehChar(i));
        r.m_tipos.push_back(registro.field(i).metaType());
    }
    // Codes, flags and names repeat down a column: equal texts share one kept value.
    QHash<QString, quint64> textos;
    while (leitura.proxima()) {
        for (int i = 0; i < n; ++i) {
            QVariant v = leitura.valor(i);
            // A NULL text is not shared with an empty one: QHash finds them equal.
            if (v.metaType().id() != QMetaType::QString || v.isNull()) {
                r.m_dados.push_back(r.guardar(std::move(v)));
                continue;
            }
            const QString texto = v.toString();
            auto achado = textos.constFind(texto);
            if (achado == textos.constEnd())
                achado = textos.insert(texto, r.guardar(std::move(v)));
            // Every cell holding an equal text gets the same word, so mesmaCelula finds such cells
            // equal by the word alone.
            r.m_dados.push_back(*achado);
        }
    }
    r.reiniciarIndices();
    return r;
}

RowSet RowSet::vazio(const QStringList &campos)
{
    // m_tipos and m_char stay empty, so tipoCampo answers an invalid type and campoChar answers
    // false.
    RowSet r;
    r.m_aberto = true;
    r.m_campos = campos;
    for (int i = 0; i < campos.size(); ++i)
        r.indexarNome(campos[i], i);
    r.reiniciarIndices();
    return r;
}

// Assigning a fresh RowSet drops the rows, the filter and the cached indexes.
void RowSet::fechar()
{
    *this = RowSet();
}

// A column is found by its name in any case. The walks ask for the same few names row after row,
// written all in capitals or all in small letters, so both spellings are kept and found as asked.
void RowSet::indexarNome(const QString &nome, int coluna)
{
    const QString maiusculas = nome.toUpper();
    // Only the first column with a name is indexed, so a duplicate name finds the first one.
    if (!m_indicePorNome.contains(maiusculas))
        m_indicePorNome.insert(maiusculas, coluna);
    const QString minusculas = maiusculas.toLower();
    // The lowercase spelling is kept only when it converts back to the same capitals; it points at
    // the same column.
    if (minusculas.toUpper() == maiusculas && !m_indicePorNome.contains(minusculas))
        m_indicePorNome.insert(minusculas, m_indicePorNome.value(maiusculas));
}

int RowSet::indiceCampo(const QString &nome) const
{
    const auto achado = m_indicePorNome.constFind(nome);
    // The exact spelling is tried first, then the name in capitals, and -1 means absent.
    return achado != m_indicePorNome.constEnd() ? *achado : m_indicePorNome.value(nome.toUpper(), -1);
}

int RowSet::indiceCampoObrigatorio(const QString &nome) const
{
    const int c = indiceCampo(nome);
    if (c < 0)
        throw Falha(QStringLiteral("Campo '%1' não encontrado").arg(nome));
    return c;
}

QMetaType RowSet::tipoCampo(int coluna) const
{
    return size_t(coluna) < m_tipos.size() ? m_tipos[coluna] : QMetaType();
}

bool RowSet::campoChar(int coluna) const
{
    return size_t(coluna) < m_char.size() && m_char[coluna];
}

int RowSet::recordCount() const
{
    return m_filtrado ? int(m_visiveis.size()) : quantidadeLinhas();
}

void RowSet::first()
{
    m_cursor = 0;
}
void RowSet::next()
{
    if (!eof())
        ++m_cursor;
}
void RowSet::last()
{
    // On an empty set the cursor goes to 0, which is already eof.
    m_cursor = std::max(0, recordCount() - 1);
}
bool RowSet::eof() const
{
    return m_cursor >= recordCount();
}

int RowSet::linhaAtual() const
{
    return eof() ? -1 : absoluta(m_cursor);
}

void RowSet::irParaLinha(int linhaAbsoluta)
{
    if (!m_filtrado) {
        m_cursor = linhaAbsoluta;
        return;
    }
    // When filtered, a row outside the visible ones is not found, and the cursor lands past the
    // end, at eof.
    const auto it = std::find(m_visiveis.begin(), m_visiveis.end(), linhaAbsoluta);
    m_cursor = int(it - m_visiveis.begin());
}

quint64 RowSet::guardar(QVariant valor)
{
    const int tipo = valor.metaType().id();
    // A NULL keeps its type id in the payload, so ler gives back a typed NULL. An invalid QVariant
    // has type id 0 and comes back invalid.
    if (valor.isNull() && tipo >= 0)
        return Encaixar(TipoNulo, quint64(quint32(tipo)));
    if (tipo == QMetaType::Double) {
        const double d = valor.toDouble();
        // A NaN could carry the box pattern, so it goes to m_outros instead.
        if (!std::isnan(d))
            return std::bit_cast<quint64>(d);
    } else if (tipo == QMetaType::Int) {
        return Encaixar(TipoInteiro, quint64(quint32(valor.toInt())));
    }
    m_outros.push_back(std::move(valor));
    return Encaixar(TipoOutro, m_outros.size() - 1);
}

QVariant RowSet::ler(quint64 celula) const
{
    // Any word without the box pattern in its top 16 bits is a plain double.
    if ((celula & MascaraCaixa) != Caixa)
        return QVariant(std::bit_cast<double>(celula));
    const quint64 carga = celula & 0xFFFFFFFFFFFull;
    switch ((celula >> 44) & 0xF) {
    case TipoNulo:
        return QVariant(QMetaType(int(quint32(carga))));
    case TipoInteiro:
        return QVariant(int(quint32(carga)));
    default:
        return m_outros[carga];
    }
}

QVariant RowSet::valorEm(int linha, int coluna) const
{
    if (linha < 0 || coluna < 0 || coluna >= quantidadeCampos())
        return QVariant();
    // Cells are row-major: row 2, column 1 of a three-column set is word 7.
    return ler(m_dados[size_t(linha) * m_campos.size() + coluna]);
}

bool RowSet::mesmaCelula(int linhaA, int linhaB, int coluna) const
{
    const size_t largura = m_campos.size();
    // This compares stored words, not values. Equal doubles, ints, NULLs of the same type and
    // texts shared by carregar match. Two equal values kept apart in m_outros do not.
    return m_dados[size_t(linhaA) * largura + coluna] == m_dados[size_t(linhaB) * largura + coluna];
}

QString RowSet::textoEm(int linha, int coluna) const
{
    return TextoDoValor(valorEm(linha, coluna));
}

QVariant RowSet::valor(int coluna) const
{
    return valorEm(linhaAtual(), coluna);
}

QVariant RowSet::valor(const QString &campo) const
{
    return valor(indiceCampoObrigatorio(campo));
}

QString RowSet::texto(const QString &campo) const
{
    return TextoDoValor(valor(campo));
}
QString RowSet::texto(int coluna) const
{
    return TextoDoValor(valor(coluna));
}

int RowSet::inteiro(const QString &campo) const
{
    const QVariant v = valor(campo);
    if (v.isNull())
        return 0;
    // A text is converted by TextoParaInteiro, and NULL reads as 0.
    if (v.metaType().id() == QMetaType::QString)
        return TextoParaInteiro(v.toString());
    return v.toInt();
}

double RowSet::flutuante(const QString &campo) const
{
    const QVariant v = valor(campo);
    return v.isNull() ? 0.0 : v.toDouble();
}

Dinheiro RowSet::dinheiro(const QString &campo) const
{
    return Dinheiro::deVariant(valor(campo));
}

DataDias RowSet::data(const QString &campo) const
{
    return VariantParaDias(valor(campo));
}

bool RowSet::locate(const QStringList &campos, const QStringList &valores)
{
    QList<int> colunas;
    for (const QString &c : campos)
        colunas << indiceCampoObrigatorio(c);
    if (m_filtrado) {
        // While filtered, the search compares texts over the visible rows, builds no index, and
        // stops on the first match.
        for (int v = 0; v < recordCount(); ++v) {
            bool igual = true;
            for (int k = 0; k < colunas.size() && igual; ++k)
                igual = textoEm(absoluta(v), colunas[k]) == valores[k];
            if (igual) {
                m_cursor = v;
                return true;
            }
        }
        return false;
    }
    // Indexes are cached under the field list in capitals, so the same fields spelled in another
    // case reuse one index.
    const QString nomeIndice = chave(campos).toUpper();
    auto &indices = *m_indices;
    auto it = indices.find(nomeIndice);
    if (it == indices.end()) {
        QHash<QString, int> indice;
        const int linhas = quantidadeLinhas();
        indice.reserve(linhas);
        for (int l = linhas - 1; l >= 0; --l) {
            QStringList partes;
            for (int c : colunas)
                partes << textoEm(l, c);
            indice.insert(chave(partes), l); // walking backwards leaves the first row of each key
        }
        it = indices.insert(nomeIndice, std::move(indice));
    }
    const auto achado = it->constFind(chave(valores));
    if (achado == it->constEnd())
        return false;
    // Without a filter, the cursor and the absolute row are the same number.
    m_cursor = *achado;
    return true;
}

void RowSet::filtrar(Predicado predicado)
{
    // The filter is off while the predicate runs, so the predicate sees every row by its absolute
    // index.
    m_filtrado = false;
    std::vector<int> visiveis;
    const int linhas = quantidadeLinhas();
    for (int l = 0; l < linhas; ++l)
        if (predicado(*this, l))
            visiveis.push_back(l);
    m_visiveis = std::move(visiveis);
    m_filtrado = true;
    m_cursor = 0;
}

void RowSet::semFiltro()
{
    const int atual = linhaAtual();
    m_filtrado = false;
    m_visiveis.clear();
    // The cursor stays on the same absolute row; if it was past the visible rows, it goes past all
    // of them.
    m_cursor = atual < 0 ? quantidadeLinhas() : atual;
}

void RowSet::ordenar(const QStringList &campos)
{
    QList<int> colunas;
    for (const QString &c : campos)
        colunas << indiceCampoObrigatorio(c);
    const int linhas = quantidadeLinhas();
    std::vector<int> ordem(linhas);
    std::iota(ordem.begin(), ordem.end(), 0);
    // stable_sort keeps rows with equal keys in their former order.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        for (int c : colunas) {
            const int r = compararValores(valorEm(a, c), valorEm(b, c));
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // The cells are copied into a new store in sorted order. Absolute row numbers therefore
    // change, so the filter and the cached indexes are dropped.
    VetorEmPedacos<quint64> novos;
    const size_t largura = m_campos.size();
    for (int l : ordem)
        for (size_t c = 0; c < largura; ++c)
            novos.push_back(m_dados[size_t(l) * largura + c]);
    m_dados = std::move(novos);
    semFiltro();
    reiniciarIndices();
    m_cursor = 0;
}

void RowSet::adicionarLinha(const QVariantList &valores)
{
    // Missing values become invalid QVariants, and values beyond the last column are ignored.
    for (int c = 0; c < quantidadeCampos(); ++c)
        m_dados.push_back(guardar(c < valores.size() ? valores[c] : QVariant()));
    reiniciarIndices();
}

void RowSet::reiniciarIndices()
{
    // A new map replaces the pointer rather than clearing the old map, so any other holder of the
    // old pointer keeps its indexes.
    m_indices = std::make_shared<QHash<QString, QHash<QString, int>>>();
}
