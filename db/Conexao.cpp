/*
 * Opens the program's one named Qt SQL connection to the given database through the Firebird
 * client driver, with UTF8 as the connection's character set. The account can be overridden by
 * ISC_USER and ISC_PASSWORD. Conectar may run again: it drops the earlier connection of that name
 * and forgets the column cache before each attempt. A failure is shown to the operator with the
 * engine's text as details, and a failure in the constructor adds a second notice.
 */
#include "db/Conexao.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "db/CausasDoBanco.h"
#include "db/CodificacaoTextos.h"
#include "db/EncerramentoPorSinal.h"
#include "db/Sql.h"

#include <QSqlError>

TConexao::TConexao(const QString &ADataBase)
    : FSenha(QStringLiteral("vendrolix")), FDriver(QStringLiteral("FB")), FUsuario(QStringLiteral("SYSDBA")),
      FConexao(Sql::NomeConexao), FDataBase(ADataBase)
{
    // The Firebird client's own variables win over the built-in account.
    const QByteArray usuario = qgetenv("ISC_USER");
    const QByteArray senha = qgetenv("ISC_PASSWORD");
    if (!usuario.isEmpty())
        FUsuario = QString::fromLocal8Bit(usuario);
    if (!senha.isEmpty())
        FSenha = QString::fromLocal8Bit(senha);

    if (!Conectar())
        Operador().aviso(TituloConexaoNaoEstabelecida(), MensagemConexaoNaoEstabelecida());
}

bool TConexao::Conectar()
{
    // The same name is used on every attempt, so the old registration goes before addDatabase.
    if (QSqlDatabase::contains(FConexao))
        QSqlDatabase::removeDatabase(FConexao);
    QString erro;
    QString doMotor; // the engine's own words, as the details
    // Cleared before each attempt, as the new connection may reach another database.
    CodificacaoTextos::EsquecerColunas();
    try {
        // An invalid ECONTAS_CONJUNTO fails the attempt before any driver is loaded, with the
        // Falha's message as the error.
        CodificacaoTextos::ValidarConjunto();
    } catch (const Falha &f) {
        erro = f.mensagem();
    }
    if (erro.isEmpty()) {
        // "FB" names the Firebird client driver.
        const QString driverQt = FDriver == QLatin1String("FB") ? QStringLiteral("QIBASE") : FDriver;
        QSqlDatabase db = QSqlDatabase::addDatabase(driverQt, FConexao);
        if (!db.isValid()) {
            erro = QStringLiteral("driver de banco de dados %1 não disponível").arg(driverQt);
        } else {
            db.setDatabaseName(FDataBase);
            db.setUserName(FUsuario);
            db.setPassword(FSenha);
            // Declared text columns then reach the program translated to UTF8; NONE columns are
            // handled by CodificacaoTextos.
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (db.open()) {
                FConectado = true;
                // Reinstalls the signal handlers only when EncerrarAoReceberSinal had set them up
                // earlier.
                RetomarSinaisAposConexao();
            } else {
                doMotor = Sql::TextoDoErro(db.lastError());
                const QString causa = Sql::CausaEmPortugues(doMotor, FDataBase);
                // The Portuguese cause is shown when there is one; the engine's text stays in
                // doMotor for the details.
                erro = causa.isEmpty() ? doMotor : causa;
            }
        }
    }
    if (!FConectado) {
        // The name is removed on failure, so getConexao gives an empty QSqlDatabase until a later
        // attempt succeeds.
        QSqlDatabase::removeDatabase(FConexao);
        Operador().mensagemComDetalhes(MensagemFalhaConexao(erro), doMotor);
    }
    return FConectado;
}

QSqlDatabase TConexao::getConexao() const
{
    // The false argument keeps database() from opening the connection again.
    return FConectado ? QSqlDatabase::database(FConexao, false) : QSqlDatabase();
}

QString TConexao::MensagemFalhaConexao(const QString &erro)
{
    return QStringLiteral("Não foi possível efetuar a conexão. Erro: ") + erro;
}

QString TConexao::TituloConexaoNaoEstabelecida()
{
    return QStringLiteral("Tovrin Sistemas - E-Contas");
}

QString TConexao::MensagemConexaoNaoEstabelecida()
{
    return QStringLiteral("Conexão não estabelecida, contate a Tovrin Sistemas!");
}

QString TConexao::TituloFalhaInicio()
{
    return QStringLiteral("KVB - Módulo e-Contas TCM-PA");
}

QString TConexao::MensagemFalhaInicio()
{
    return QStringLiteral("Ocorreu um erro durante a tentativa de conexão, contate a Tovrin Sistemas!");
}
