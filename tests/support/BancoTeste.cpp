/*
 * Gives each test its own Firebird database file. A template holding the base tables is built once
 * per process; each BancoTeste copies it into its own temporary folder and opens the copy through
 * TConexao under the shared Sql::NomeConexao name. An OperadorTeste must already exist, or opening
 * stops the process. The fixture helpers insert rows, build control rows, read a single value and
 * turn rows into text. Any failing fixture statement ends the process with qFatal rather than
 * failing one test. fechar releases the shared connection name so the next BancoTeste can register
 * it again.
 */
#include "BancoTeste.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "db/Conexao.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "econtas/TabelasProprias.h"
#include "fixtures/lib/Esquema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>

namespace {

// The empty database with the base tables, made once per test process and copied for each test.
QString modelo()
{
    // Static, so the folder and the file outlive every BancoTeste in the process. An empty caminho
    // means the template is not built yet.
    static QTemporaryDir pasta;
    static QString caminho;
    if (caminho.isEmpty()) {
        caminho = pasta.filePath(QStringLiteral("modelo.fdb"));
        Esquema::CriarBancoVazio(caminho);
        {
            // The inner braces destroy this handle before removeDatabase runs; Qt warns when a
            // connection is removed while a handle to it still exists.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("modelo"));
            db.setDatabaseName(caminho);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open())
                qFatal("cannot open template database: %s", qPrintable(Sql::TextoDoErro(db.lastError())));
            for (const QString &ddl : Esquema::DdlTabelasBase()) {
                QSqlQuery q(db);
                if (!q.exec(ddl))
                    qFatal("template DDL failed: %s", qPrintable(Sql::TextoDoErro(q.lastError())));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("modelo"));
    }
    return caminho;
}

} // namespace

BancoTeste::BancoTeste(const QStringList &folhas)
{
    m_caminho = m_pasta.filePath(QStringLiteral("teste.fdb"));
    if (!QFile::copy(modelo(), m_caminho))
        qFatal("cannot copy template database");
    // Gives the owner read and write on the copy, which the test changes.
    QFile::setPermissions(m_caminho, QFile::ReadOwner | QFile::WriteOwner);
    reabrir();
    // A fresh database has none of the program's own tables until a test prepares them.
    TabelasProprias::DefinirDisponiveis(false);
    for (const QString &f : folhas)
        criarFolha(f);
}

BancoTeste::~BancoTeste()
{
    fechar();
}

void BancoTeste::fechar()
{
    // A second call finds no connection and returns, so calling fechar before the destructor does
    // nothing twice.
    if (!m_conexao)
        return;
    // TConexao is released first. Then the Qt connection of the shared name is closed and removed,
    // with the handle again limited by braces.
    m_conexao.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(Sql::NomeConexao, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(Sql::NomeConexao);
}

void BancoTeste::reabrir()
{
    // Fixes the order: an OperadorTeste must be created before any BancoTeste.
    if (!OperadorInstalado())
        qFatal("create an OperadorTeste before a BancoTeste");
    m_conexao = std::make_unique<TConexao>(m_caminho);
    if (!m_conexao->getConexao().isOpen())
        qFatal("cannot open test database %s", qPrintable(m_caminho));
}

void BancoTeste::criarFolha(const QString &codigo)
{
    Esquema::CriarFolha(codigo);
}

void BancoTeste::executar(const QString &sql)
{
    try {
        Sql::Executar(sql);
    } catch (const Falha &f) {
        qFatal("fixture statement failed: %s\n%s", qPrintable(f.mensagem()), qPrintable(sql));
    }
}

void BancoTeste::inserir(const QString &tabela, const QVariantMap &valores)
{
    QStringList colunas;
    QVariantList parametros;
    // The map iterates in key order, so columns and parameters stay paired. Values are bound as
    // parameters, not pasted into the SQL text.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        parametros << it.value();
    }
    const QString sql = Sql::Insercao(tabela, colunas);
    try {
        Sql::Executar(sql, parametros);
    } catch (const Falha &f) {
        qFatal("fixture insert failed: %s\n%s", qPrintable(f.mensagem()), qPrintable(sql));
    }
}

// Only MES_ANO is always written. Empty texts and invalid dates are left out of the insert. A date
// becomes a datetime at midnight, so a row with only criticas set inserts MES_ANO and DT_CRITICAS
// at 00:00:00.
void BancoTeste::controle(const LinhaControle &l)
{
    QVariantMap campos = {{QStringLiteral("MES_ANO"), l.mesAno}};
    const auto texto = [&](const char *coluna, const QString &valor) {
        if (!valor.isEmpty())
            campos.insert(QLatin1String(coluna), valor);
    };
    const auto data = [&](const char *coluna, const QDate &dia) {
        if (dia.isValid())
            campos.insert(QLatin1String(coluna), QDateTime(dia, QTime(0, 0)));
    };
    texto("CNPJ", l.cnpj);
    texto("GERAL", l.geral);
    texto("USUARIO", l.usuario);
    data("DT_CRITICAS", l.criticas);
    data("DT_GERACAO", l.geracao);
    data("DT_EXPORTACAO", l.exportacao);
    inserir(QStringLiteral("CTRL_TCMTPA"), campos);
}

QVariant BancoTeste::valor(const QString &sql)
{
    RowSet r = RowSet::abrir(sql);
    r.first();
    // A null QVariant when the query returns no row. Only the first field of the first row is
    // read.
    return r.eof() ? QVariant() : r.valor(0);
}

// Each row becomes one string such as CNPJ=NULL|USUARIO=ana. Column names are upper-cased, nulls
// are written NULL, and datetimes are written dd/MM/yyyy HH:mm:ss.
QStringList BancoTeste::linhas(const QString &sql)
{
    RowSet r = RowSet::abrir(sql);
    QStringList resultado;
    for (r.first(); !r.eof(); r.next()) {
        QStringList partes;
        for (int c = 0; c < r.quantidadeCampos(); ++c) {
            const QVariant v = r.valor(c);
            QString texto = v.isNull() ? QStringLiteral("NULL") : v.toString();
            // The null test comes first, so a null datetime keeps the text NULL.
            if (v.metaType().id() == QMetaType::QDateTime && !v.isNull())
                texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            partes << r.campos()[c].toUpper() + '=' + texto;
        }
        resultado << partes.join('|');
    }
    return resultado;
}

int BancoTeste::contar(const QString &tabela, const QString &condicao)
{
    // condicao is pasted after WHERE as it stands. contar("KVB003", "CGC = '1'") runs SELECT
    // COUNT(*) FROM KVB003 WHERE CGC = '1'; an empty condition counts the whole table.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM %1%2")
            .arg(tabela, condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao);
    return valor(sql).toInt();
}
