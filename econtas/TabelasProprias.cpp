/*
 * Makes sure the program's sequence and its two tables exist, creating each missing one together
 * with its grant. It then opens a row of each table to test the current user's rights and records
 * the outcome for Disponiveis(). The objects are checked in list order, so the sequence exists
 * before the history table that draws on it. Any Falha ends Preparar with availability false and
 * returns the engine's message flattened to one line.
 */
#include "econtas/TabelasProprias.h"

#include "common/Falha.h"
#include "db/RowSet.h"
#include "db/Sql.h"

#include <QRegularExpression>

namespace TabelasProprias {

namespace {

// Starts false. Only Preparar and DefinirDisponiveis change it.
bool g_disponiveis = false;

struct ObjetoProprio {
    const char *nome;
    // This is a fragment of a query, "table WHERE column", that Existe completes with "= ?".
    const char *catalogo; // the system table that lists it, with its name column
    QStringList criacao;  // the statements that create it and grant it to every user
};

const QList<ObjetoProprio> &Objetos()
{
    static const QList<ObjetoProprio> objetos = {
        {"ECONTAS_HISTORICO_SEQ",
         "RDB$GENERATORS WHERE RDB$GENERATOR_NAME",
         {QStringLiteral("CREATE SEQUENCE ECONTAS_HISTORICO_SEQ"),
          QStringLiteral("GRANT USAGE ON SEQUENCE ECONTAS_HISTORICO_SEQ TO PUBLIC")}},
        {"ECONTAS_HISTORICO",
         "RDB$RELATIONS WHERE RDB$RELATION_NAME",
         {QStringLiteral("CREATE TABLE ECONTAS_HISTORICO ("
                         "ID BIGINT NOT NULL PRIMARY KEY, "
                         "COMPETENCIA VARCHAR(6) CHARACTER SET UTF8 NOT NULL, "
                         "ACAO VARCHAR(30) CHARACTER SET UTF8 NOT NULL, "
                         "OPERADOR VARCHAR(100) CHARACTER SET UTF8, "
                         "USUARIO_SISTEMA VARCHAR(100) CHARACTER SET UTF8, "
                         "ESTACAO VARCHAR(255) CHARACTER SET UTF8, "
                         "VERSAO VARCHAR(30) CHARACTER SET UTF8, "
                         "INICIO TIMESTAMP NOT NULL, "
                         "FIM TIMESTAMP, "
                         "RESULTADO VARCHAR(40) CHARACTER SET UTF8 NOT NULL, "
                         "MENSAGEM VARCHAR(4000) CHARACTER SET UTF8, "
                         "REGISTROS VARCHAR(200) CHARACTER SET UTF8, "
                         "PASTA VARCHAR(1000) CHARACTER SET UTF8, "
                         "ARQUIVOS INTEGER, "
                         "SHA256 VARCHAR(64) CHARACTER SET UTF8, "
                         "ENVIO INTEGER, "
                         "PROTOCOLO VARCHAR(100) CHARACTER SET UTF8, "
                         "DATA_PROTOCOLO DATE)"),
          QStringLiteral("GRANT ALL ON ECONTAS_HISTORICO TO PUBLIC")}},
        {"ECONTAS_ACEITES",
         "RDB$RELATIONS WHERE RDB$RELATION_NAME",
         {QStringLiteral("CREATE TABLE ECONTAS_ACEITES ("
                         "COMPETENCIA VARCHAR(6) CHARACTER SET UTF8 NOT NULL, "
                         "GRUPO VARCHAR(20) CHARACTER SET UTF8 NOT NULL, "
                         "CHAVE VARCHAR(60) CHARACTER SET UTF8 NOT NULL, "
                         "TEXTO VARCHAR(2000) CHARACTER SET UTF8 NOT NULL, "
                         "OPERADOR VARCHAR(100) CHARACTER SET UTF8, "
                         "MOMENTO TIMESTAMP NOT NULL, "
                         "PRIMARY KEY (COMPETENCIA, GRUPO, CHAVE))"),
          QStringLiteral("GRANT ALL ON ECONTAS_ACEITES TO PUBLIC")}},
    };
    return objetos;
}

bool Existe(const ObjetoProprio &o)
{
    // For the history table the query becomes "SELECT 1 AS N FROM RDB$RELATIONS WHERE
    // RDB$RELATION_NAME = ?", bound to "ECONTAS_HISTORICO".
    RowSet r = RowSet::abrir(QStringLiteral("SELECT 1 AS N FROM %1 = ?").arg(QLatin1String(o.catalogo)),
                             {QLatin1String(o.nome)});
    return !r.eof();
}

void Criar(const ObjetoProprio &o)
{
    // The statements run in order: the creation first, then the grant. A Falha from either is
    // forgiven only if the object turns out to exist.
    try {
        for (const QString &comando : o.criacao)
            Sql::Executar(comando);
    } catch (const Falha &) {
        // Another workstation starting at the same moment may have created it first.
        if (!Existe(o))
            throw;
    }
}

// The engine's first line says what it refused ("There is no privilege for this operation" on the
// following line): both are kept, on one line.
QString Motivo(const Falha &f)
{
    // Splits on any run of CR or LF, drops the empty pieces, trims each one and joins them with
    // spaces. For example, "a\r\n  b\n" becomes "a b".
    QStringList linhas =
        f.mensagem().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (QString &l : linhas)
        l = l.trimmed();
    return linhas.join(QStringLiteral(" "));
}

} // namespace

QString Preparar()
{
    // Reset first, so that a failure part way through leaves the tables unavailable.
    g_disponiveis = false;
    try {
        for (const ObjetoProprio &o : Objetos())
            if (!Existe(o))
                Criar(o);
        // A user may see the tables and still lack the right to write them.
        RowSet::abrir(QStringLiteral("SELECT FIRST 1 ID FROM ECONTAS_HISTORICO"));
        // A Falha from either read, such as a missing privilege, is caught below like a failed
        // creation.
        RowSet::abrir(QStringLiteral("SELECT FIRST 1 CHAVE FROM ECONTAS_ACEITES"));
    } catch (const Falha &f) {
        return Motivo(f);
    }
    // Reached only when every object exists and both reads succeeded.
    g_disponiveis = true;
    return QString();
}

bool Disponiveis()
{
    return g_disponiveis;
}

void DefinirDisponiveis(bool disponiveis)
{
    g_disponiveis = disponiveis;
}

QString MensagemIndisponivel(const QString &motivo)
{
    return QStringLiteral("Histórico indisponível: %1").arg(motivo);
}

} // namespace TabelasProprias
