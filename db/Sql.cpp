/*
 * Wraps the one named Qt connection: builds SQL texts (quoted literals, INSERT and assignment
 * lists with bound markers, statements from lines), turns a QSqlError into a Falha or
 * ConflitoDeBloqueio, and checks month and sheet codes before they are pasted into table names.
 * Executar and ExecutarContando prepare through Preparar and run through Rodar, which binds values
 * by position, logs every run with its time and raises on refusal. Transacao guards share one
 * process-wide depth counter, so only the outermost guard opens, commits or rolls back the
 * database transaction, while inner guards only join it.
 */
#include "db/Sql.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/CausasDoBanco.h"
#include "db/CodificacaoTextos.h"
#include "db/RegistroSql.h"

#include <QElapsedTimer>

#include <QRegularExpression>
#include <QSqlError>
#include <exception>

namespace Sql {

namespace {
// Number of Transacao guards alive in the process; zero means no guard has a database transaction
// open.
int g_profundidadeTransacao = 0;
}

QSqlDatabase Conexao()
{
    // The false argument finds the connection registered under NomeConexao without opening it.
    return QSqlDatabase::database(NomeConexao, false);
}

QString Q(const QString &valor)
{
    QString r = valor;
    // Example: O'Neil becomes 'O''Neil' once the outer quotes are added below.
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString Insercao(const QString &tabela, const QStringList &colunas)
{
    QStringList marcas;
    // Each column's placeholder comes from Marcador, so the marker is whatever that helper writes
    // for the column rather than always a plain ?.
    for (const QString &coluna : colunas)
        marcas << CodificacaoTextos::Marcador(tabela, coluna);
    // Example: CTRL_TCMTPA with MES_ANO, CNPJ, GERAL gives INSERT INTO CTRL_TCMTPA (MES_ANO, CNPJ,
    // GERAL) VALUES with one marker per column in the same order, so the bound values must follow
    // the column order.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString Atribuicoes(const QString &tabela, const QStringList &colunas, const QString &separador)
{
    QStringList partes;
    for (const QString &coluna : colunas)
        partes << coluna + QStringLiteral(" = ") + CodificacaoTextos::Marcador(tabela, coluna);
    // With one column no separator is written, which is why a single assignment can be built with
    // an empty separator.
    return partes.join(separador);
}

QString Linhas(const QStringList &linhas)
{
    QString r;
    // The last line also ends with a line break; an empty list gives an empty text.
    for (const QString &l : linhas)
        r += l + QLatin1Char('\n');
    return r;
}

QString Documentado(const QStringList &linhas)
{
    // Built exactly like Linhas; the separate name only marks which statements keep their
    // documented wording.
    return Linhas(linhas);
}

QString TextoDoErro(const QSqlError &erro)
{
    // Prefers the engine's message, then the driver's, then a fixed Portuguese text, so a raised
    // failure never carries an empty message.
    if (!erro.databaseText().isEmpty())
        return erro.databaseText();
    if (!erro.driverText().isEmpty())
        return erro.driverText();
    return QStringLiteral("erro desconhecido do banco de dados");
}

bool EhConflitoDeBloqueio(const QSqlError &erro)
{
    // A native code that is not a number converts to 0, leaving the decision to the text markers.
    return EhConflitoDeBloqueio(erro.nativeErrorCode().toInt(), erro.databaseText());
}

bool EhConflitoDeBloqueio(int codigoSql, const QString &texto)
{
    // SQLCODE -913 is a deadlock or an update conflict; a lock conflict of a no-wait transaction comes
    // as SQLCODE -901 and is told by its text.
    if (codigoSql == -913)
        return true;
    // Each marker is looked for anywhere in the text, ignoring case.
    for (const char *marca : {"deadlock", "update conflicts with concurrent update",
                              "lock conflict on no wait transaction", "concurrent transaction number"})
        if (texto.contains(QLatin1String(marca), Qt::CaseInsensitive))
            return true;
    return false;
}

QString MensagemConflitoDeBloqueio()
{
    return QStringLiteral("Outra estação de trabalho está alterando os mesmos dados neste momento. "
                          "Aguarde o término e tente novamente.");
}

void LancarFalha(const QSqlError &erro, const QString &comando, const QVariantList &valores)
{
    // Only a failure tied to a statement is logged; the transaction begin and commit failures pass
    // no command.
    if (!comando.isEmpty())
        RegistrarFalha(comando, valores, TextoDoErro(erro));
    // QChar(13) puts the engine's text on its own line under the Portuguese explanation.
    if (EhConflitoDeBloqueio(erro))
        throw ConflitoDeBloqueio(MensagemConflitoDeBloqueio() + QChar(13) + TextoDoErro(erro), comando,
                                 valores);
    throw FalhaDoMotor(TextoDoErro(erro), comando, valores);
}

bool EhCodigoMes(const QString &codigo)
{
    return ArrayMesNumero.contains(codigo);
}

bool EhCodigoFolhaExtra(const QString &codigo)
{
    // Anchored at both ends: AC1 matches, while AC10, ac1 or MC1 do not.
    static const QRegularExpression padrao(QStringLiteral("^[A-L][CYZ][0-9]$"));
    return padrao.match(codigo).hasMatch();
}

QString ValidarMes(const QString &codigo)
{
    // The code is returned unchanged so a caller can validate and paste it in one expression.
    if (!EhCodigoMes(codigo))
        throw Falha(QStringLiteral("Código de mês inválido: \"%1\". Esperado JAN a DEZ.").arg(codigo));
    return codigo;
}

QString ValidarFolha(const QString &codigo)
{
    // Accepts either a regular month code or an extra-sheet code such as AC1.
    if (!EhCodigoMes(codigo) && !EhCodigoFolhaExtra(codigo))
        throw Falha(QStringLiteral("Código de folha inválido: \"%1\".").arg(codigo));
    return codigo;
}

void Preparar(QSqlQuery &consulta, const QString &sql, const QVariantList &valores)
{
    // The values are passed only so the raised failure can show them; nothing is bound here.
    if (!consulta.prepare(sql))
        LancarFalha(consulta.lastError(), sql, valores);
}

// Every value a documented statement pastes is a quoted text, never NULL: pasted, an empty text is
// '' and `mes = ''` finds the rows of an empty month. Qt's driver would send a null QString as SQL
// NULL, which finds nothing, so a null QString goes as the empty text. SQL NULL is bound only where
// a caller asks for it: Nulo(), or a null value of another type (a date, a number).
QVariant ValorLigado(const QVariant &valor)
{
    // Only a null QString is rewritten; a non-null empty QString and null values of other types
    // pass through unchanged.
    if (valor.metaType().id() == QMetaType::QString && valor.toString().isNull())
        return QVariant(QStringLiteral(""));
    return valor;
}

void Rodar(QSqlQuery &consulta, const QVariantList &valores)
{
    // Positions start at 0 and follow the list order, so the i-th value fills the i-th marker.
    for (int i = 0; i < valores.size(); ++i)
        consulta.bindValue(i, ValorLigado(valores[i]));
    QElapsedTimer relogio;
    relogio.start();
    const bool executou = consulta.exec();
    // Logged before the outcome is checked, so refused statements reach the log too, with their
    // time in microseconds.
    RegistrarComando(consulta.lastQuery(), valores, relogio.nsecsElapsed() / 1000);
    if (!executou)
        LancarFalha(consulta.lastError(), consulta.lastQuery(), valores);
}

void Executar(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Conexao());
    Preparar(consulta, sql, parametros);
    Rodar(consulta, parametros);
}

int ExecutarContando(const QString &sql, const QVariantList &parametros)
{
    QSqlQuery consulta(Conexao());
    Preparar(consulta, sql, parametros);
    Rodar(consulta, parametros);
    // Qt's numRowsAffected, which is -1 when the driver cannot tell.
    return consulta.numRowsAffected();
}

Comando::Comando(const QString &sql) : m_consulta(Conexao())
{
    // Preparing here means a bad statement raises when the Comando is built, not at its first run.
    Preparar(m_consulta, sql);
}

void Comando::executar(const QVariantList &parametros)
{
    // Each run binds the new values over the previous ones on the same prepared query.
    Rodar(m_consulta, parametros);
}

Transacao::Transacao()
{
    // Only the outermost guard opens a transaction; a nested one just raises the depth.
    if (g_profundidadeTransacao == 0) {
        QSqlDatabase db = Conexao();
        // If begin fails, LancarFalha throws before the depth is raised, and no destructor runs
        // for an unfinished constructor, so the counter stays balanced.
        if (!db.transaction())
            LancarFalha(db.lastError());
        m_propria = true;
    }
    ++g_profundidadeTransacao;
}

Transacao::~Transacao()
{
    // Every guard lowers the depth, whether it owns the transaction or joined it.
    --g_profundidadeTransacao;
    // A joined guard never rolls back; an owning one rolls back whenever commit did not succeed,
    // including when commit itself raised.
    if (m_propria && !m_concluida) {
        // The logged reason tells a scope left by an exception apart from one left without a
        // commit.
        RegistrarDesvio(
            lcEcontasDb(),
            std::uncaught_exceptions() > 0
                ? QStringLiteral("Transação desfeita: a ação terminou com uma falha ou foi interrompida.")
                : QStringLiteral("Transação desfeita: a ação terminou sem confirmá-la."));
        QSqlDatabase db = Conexao();
        db.rollback();
    }
}

void Transacao::commit()
{
    // On a joined guard commit does nothing: the work becomes durable only when the outermost
    // guard commits.
    if (!m_propria || m_concluida)
        return;
    QSqlDatabase db = Conexao();
    if (!db.commit())
        LancarFalha(db.lastError());
    // Set only after the driver accepted the commit, so a failed commit still ends in a rollback
    // in the destructor.
    m_concluida = true;
}

bool Transacao::ativa()
{
    // True while any guard is alive, owning or joined.
    return g_profundidadeTransacao > 0;
}

} // namespace Sql
