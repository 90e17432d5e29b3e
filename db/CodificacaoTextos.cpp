/*
 * Caches, per upper-cased table name, what the catalogue declares of each column (its character
 * set number when it is CHAR or VARCHAR, -1 otherwise, and its length). From that cache it builds
 * the placeholder and parameter type that make the engine store a NONE column's value in the code
 * page named by ECONTAS_CONJUNTO. Catalogue reads go through RowSet on the current connection.
 * LerColunas batches many tables into one statement before the per-column questions. The cache is
 * process-wide, so EsquecerColunas must run whenever the connection changes.
 */
#include "db/CodificacaoTextos.h"

#include "common/Falha.h"
#include "common/Windows1252.h"
#include "db/RowSet.h"

#include <QHash>
#include <QStringDecoder>

namespace CodificacaoTextos {

namespace {

// Compared with a column's stored set number: -1 (not text) and every declared set differ from it,
// so only text columns of character set NONE qualify.
constexpr int ConjuntoNone = 0;

const QStringList &ConjuntosAceitos()
{
    static const QStringList conjuntos = {QStringLiteral("WIN1252"), QStringLiteral("ISO8859_1"),
                                          QStringLiteral("UTF8")};
    return conjuntos;
}

struct ColunaTexto {
    int conjunto = -1; // the declared character set's number; -1 for a column that is not text
    int comprimento = 0;
};

// Table -> column -> what the catalogue declares, read once per table and connection.
QHash<QString, QHash<QString, ColunaTexto>> &Colunas()
{
    // Shared by every caller until EsquecerColunas clears it; outer keys are upper-cased table
    // names, inner keys the catalogue's trimmed column names.
    static QHash<QString, QHash<QString, ColunaTexto>> colunas;
    return colunas;
}

const QHash<QString, ColunaTexto> &SemColunas()
{
    static const QHash<QString, ColunaTexto> nenhuma;
    return nenhuma;
}

// Reads the catalogue's columns of the tables not read yet, all in one statement. A table with no
// column (not created yet) is asked again next time.
void LerColunasQueFaltam(const QStringList &tabelas)
{
    // Names are upper-cased to match the cache keys and deduplicated, so each missing table takes
    // one placeholder.
    QVariantList faltam;
    for (const QString &tabela : tabelas)
        if (!Colunas().contains(tabela.toUpper()) && !faltam.contains(tabela.toUpper()))
            faltam << tabela.toUpper();
    if (faltam.isEmpty())
        return;
    // One "?" per missing table: three tables give "IN (?, ?, ?)", bound in order to the three
    // names in faltam.
    QStringList marcadores(faltam.size(), QStringLiteral("?"));
    RowSet r = RowSet::abrir(
        QStringLiteral(
            "SELECT TRIM(rf.RDB$RELATION_NAME) AS TABELA, TRIM(rf.RDB$FIELD_NAME) AS COLUNA, "
            "f.RDB$FIELD_TYPE AS TIPO, f.RDB$CHARACTER_SET_ID AS CONJUNTO, f.RDB$CHARACTER_LENGTH AS "
            "COMPRIMENTO "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "WHERE rf.RDB$RELATION_NAME IN (%1)")
            .arg(marcadores.join(QStringLiteral(", "))),
        faltam);
    // A table the catalogue returns no rows for gets no entry, so the next ColunasDaTabela call
    // for it reads the catalogue again.
    for (r.first(); !r.eof(); r.next()) {
        const int tipo = r.inteiro(QStringLiteral("TIPO"));
        const bool texto = tipo == 14 || tipo == 37; // CHAR, VARCHAR
        Colunas()[r.texto(QStringLiteral("TABELA"))].insert(
            r.texto(QStringLiteral("COLUNA")),
            {texto ? r.inteiro(QStringLiteral("CONJUNTO")) : -1, r.inteiro(QStringLiteral("COMPRIMENTO"))});
    }
}

const QHash<QString, ColunaTexto> &ColunasDaTabela(const QString &tabela)
{
    // A table still absent after the read yields the shared empty hash, so each of its columns
    // looks up as the default ColunaTexto (conjunto -1), that is, as not NONE.
    const QString nome = tabela.toUpper();
    if (!Colunas().contains(nome))
        LerColunasQueFaltam({nome});
    const auto achada = Colunas().constFind(nome);
    return achada == Colunas().constEnd() ? SemColunas() : *achada;
}

// The column when it is text of character set NONE.
std::optional<ColunaTexto> TextoSemConjunto(const QString &tabela, const QString &coluna)
{
    // value() on an unknown column returns conjunto -1, so an unknown column gets "?" and TYPE OF
    // COLUMN rather than a cast.
    const ColunaTexto c = ColunasDaTabela(tabela).value(coluna.toUpper());
    if (c.conjunto != ConjuntoNone)
        return std::nullopt;
    return c;
}

QString VarcharNoConjunto(const ColunaTexto &c)
{
    // max(1, ...) keeps a length of 0 from the catalogue from producing VARCHAR(0); a length of 40
    // with the default set gives "VARCHAR(40) CHARACTER SET WIN1252".
    return QStringLiteral("VARCHAR(%1) CHARACTER SET %2").arg(std::max(1, c.comprimento)).arg(Conjunto());
}

} // namespace

QString Conjunto()
{
    // Trimmed and upper-cased, so " utf8 " reads as UTF8; the value is not checked here, and
    // Conexao calls ValidarConjunto before each connection.
    const QString valor = qEnvironmentVariable(VariavelConjunto).trimmed().toUpper();
    return valor.isEmpty() ? QStringLiteral("WIN1252") : valor;
}

void ValidarConjunto()
{
    // The message quotes the variable as it was set, not its normalised form.
    if (!ConjuntosAceitos().contains(Conjunto()))
        throw Falha(QStringLiteral("%1 inválido: \"%2\". Use %3.")
                        .arg(QLatin1String(VariavelConjunto), qEnvironmentVariable(VariavelConjunto),
                             ConjuntosAceitos().join(QStringLiteral(", "))));
}

std::optional<QString> Decodificar(const char *bytes, qsizetype tamanho)
{
    const QString conjunto = Conjunto();
    // Latin-1 maps every byte to a character, so this branch always yields text.
    if (conjunto == QLatin1String("ISO8859_1"))
        return QString::fromLatin1(bytes, tamanho);
    if (conjunto == QLatin1String("UTF8")) {
        // Stateless, so each call decodes on its own; any invalid sequence sets hasError and
        // yields nothing.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(QByteArrayView(bytes, tamanho));
        if (utf8.hasError())
            return std::nullopt;
        return texto;
    }
    // Reached for WIN1252, the only other accepted value once ValidarConjunto has passed.
    return DeWindows1252Estrito(bytes, tamanho);
}

QString Marcador(const QString &tabela, const QString &coluna)
{
    const std::optional<ColunaTexto> c = TextoSemConjunto(tabela, coluna);
    return c ? QStringLiteral("CAST(? AS %1)").arg(VarcharNoConjunto(*c)) : QStringLiteral("?");
}

QString TipoDoParametro(const QString &tabela, const QString &coluna)
{
    const std::optional<ColunaTexto> c = TextoSemConjunto(tabela, coluna);
    // The TYPE OF COLUMN form uses the names exactly as given, not upper-cased.
    return c ? VarcharNoConjunto(*c) : QStringLiteral("TYPE OF COLUMN %1.%2").arg(tabela, coluna);
}

bool TemColuna(const QString &tabela, const QString &coluna)
{
    return ColunasDaTabela(tabela).contains(coluna.toUpper());
}

QStringList ColunasDaChave(const QString &tabela)
{
    // Unique indices of the table, the primary key's first, then by index name, with each index's
    // segments in position order so that its rows come together.
    RowSet r = RowSet::abrir(
        QStringLiteral(
            "SELECT TRIM(s.RDB$FIELD_NAME) AS COLUNA, i.RDB$INDEX_NAME AS INDICE FROM RDB$INDICES i "
            "JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "LEFT JOIN RDB$RELATION_CONSTRAINTS c ON c.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
            "WHERE i.RDB$RELATION_NAME = ? AND i.RDB$UNIQUE_FLAG = 1 "
            "ORDER BY CASE WHEN c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' THEN 0 ELSE 1 END, "
            "i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"),
        {tabela.toUpper()});
    QStringList colunas;
    r.first();
    const QString primeiro = r.texto(QStringLiteral("INDICE"));
    // Stops at the first change of INDICE, so a table with both a primary key and another unique
    // index yields only the key's columns.
    for (; !r.eof() && r.texto(QStringLiteral("INDICE")) == primeiro; r.next())
        colunas << r.texto(QStringLiteral("COLUNA"));
    return colunas;
}

void LerColunas(const QStringList &tabelas)
{
    LerColunasQueFaltam(tabelas);
}

void EsquecerColunas()
{
    // Only the cache is cleared; TConexao::Conectar calls this before every attempt.
    Colunas().clear();
}

} // namespace CodificacaoTextos
