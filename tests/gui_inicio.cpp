// Start-up of the program: the splash and its steps, the failed connection, the main window.
#include "app/Inicio.h"
#include "app/uPrincipal.h"
#include "app/uSplash.h"
#include "db/Conexao.h"
#include "fixtures/lib/GeradorAmostra.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// Each slot makes its own OperadorTeste and database, so the slots share no state. The two signal
// tests run the built program as a separate process and read its exit and stderr.
class TesteInicio : public QObject {
    Q_OBJECT
private slots:
    void semArgumentosTresMensagensESaida1();
    void splashSoFechaComABarraEm100();
    void inicioNumBancoBomCriaOsControlesUmaVez();
    void sinalDuranteAMensagemDeConexaoEncerra_data();
    void sinalDuranteAMensagemDeConexaoEncerra();
    void sinalComAJanelaParadaNaoDesfazNada();
};

void TesteInicio::semArgumentosTresMensagensESaida1()
{
    OperadorTeste operador;
    ProgramaJanelas programa;
    // With only the program's name there is no database to open. The start returns 1 without a
    // main window, after exactly three boxes in this order: the connection error, then two
    // warnings with different titles.
    QCOMPARE(IniciarJanelas({"TvEcontas"}, programa), 1);
    QVERIFY(!programa.principal);
    QCOMPARE(operador.mensagens.size(), 3);
    QCOMPARE(operador.mensagens[0].tipo, QStringLiteral("mensagem"));
    QVERIFY(
        operador.mensagens[0].texto.startsWith(QStringLiteral("Não foi possível efetuar a conexão. Erro: ")));
    QCOMPARE(operador.mensagens[1],
             (OperadorTeste::Mensagem{"aviso", "Tovrin Sistemas - E-Contas",
                                      "Conexão não estabelecida, contate a Tovrin Sistemas!"}));
    QCOMPARE(operador.mensagens[2],
             (OperadorTeste::Mensagem{
                 "aviso", "KVB - Módulo e-Contas TCM-PA",
                 "Ocorreu um erro durante a tentativa de conexão, contate a Tovrin Sistemas!"}));
}

void TesteInicio::splashSoFechaComABarraEm100()
{
    OperadorTeste operador;
    BancoTeste banco;
    // The test's own connection is closed so the splash opens the file by its path; it is reopened
    // only after the splash gives its connection up, at the end.
    banco.fechar();
    TfrmSplash splash(banco.caminho());
    QVERIFY(splash.conectado());
    QCOMPARE(splash.windowTitle(), QStringLiteral("KVB - Módulo e-Contas - TCM-PA"));
    QCOMPARE(splash.size(), QSize(775, 462));
    QCOMPARE(splash.painelStatus->text(), QStringLiteral("Mensagens"));
    TProgresso &progresso = operador.progresso();

    // Six of the seven steps: 84, the timer leaves the splash open.
    progresso.avancar(TProgresso::Splash, 6 * 14);
    // A direct tick at 84 must neither accept the dialog nor disable the bar: the splash closes
    // only once the bar reaches 100.
    splash.tmrSplashTimer();
    QCOMPARE(splash.result(), 0);
    QVERIFY(splash.pbSplash->isEnabled());
    QCOMPARE(splash.pbSplash->value(), 84);

    // Shown for real: the posted steps fill the bar and the first tick at 100 closes the window.
    progresso.definirPosicao(TProgresso::Splash, 0);
    splash.show();
    QTRY_COMPARE(splash.pbSplash->value(), 100);
    QVERIFY(splash.painelStatus->text().startsWith(QStringLiteral("Apagando tabela de controle ")));
    QDir().mkpath(ECONTAS_SCREENSHOT_DIR);
    splash.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/splash.png"));
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 5000);
    // Once closed, the dialog is accepted, the bar disabled and the Splash position back at 0,
    // with no box shown.
    QCOMPARE(splash.result(), int(QDialog::Accepted));
    QVERIFY(!splash.pbSplash->isEnabled());
    QCOMPARE(progresso.posicao(TProgresso::Splash), 0);
    QVERIFY(operador.mensagens.isEmpty());
    splash.tomarConexao();
    banco.reabrir();
}

void TesteInicio::inicioNumBancoBomCriaOsControlesUmaVez()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "AC1", "MAR"});
    banco.inserir("KVB003", {{"DESCRICAO", "  PREFEITURA MUNICIPAL DE TESTE  "}, {"CGC", "12345678000190"}});
    banco.fechar();
    // Two starts on the same file: the second must find the first one's control rows and still
    // count 2, so the rows are created only once. Of JAN, AC1 and MAR only two rows are listed,
    // and the surrounding spaces of the description are gone.
    for (int vez = 0; vez < 2; ++vez) {
        ProgramaJanelas programa;
        QCOMPARE(IniciarJanelas({"TvEcontas", banco.caminho(), "2020", "operador"}, programa), 0);
        QVERIFY(operador.mensagens.isEmpty());
        QVERIFY(programa.principal->isVisible());
        QCOMPARE(programa.principal->estado.usuario, QStringLiteral("operador"));
        QCOMPARE(programa.principal->lvPrincipal->rowCount(), 2);
        QCOMPARE(programa.principal->lvPrincipal->item(1, 0)->text(), QStringLiteral("Março de 2020"));
        QCOMPARE(programa.principal->painelPrefeitura->text(),
                 QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
        QCOMPARE(banco.contar("CTRL_TCMTPA"), 2);
        QCOMPARE(operador.progresso().posicao(TProgresso::Splash), 0);
    }
    banco.reabrir();
}

void TesteInicio::sinalDuranteAMensagemDeConexaoEncerra_data()
{
    // Each row gives the signal's number and the name the program must print on stderr.
    QTest::addColumn<int>("sinal");
    QTest::addColumn<QString>("nome");
    QTest::newRow("SIGTERM") << int(SIGTERM) << QStringLiteral("SIGTERM");
    QTest::newRow("SIGINT") << int(SIGINT) << QStringLiteral("SIGINT");
    QTest::newRow("SIGHUP") << int(SIGHUP) << QStringLiteral("SIGHUP");
}

namespace {

// The window program started offscreen with these arguments; it must still run after esperaMs.
// Then the signal, and what stderr said; the time from the signal to the end in *ms, -1 when it did not
// end within five seconds.
QString EncerrarPorSinal(const QStringList &argumentos, int esperaMs, int sinal, qint64 *ms, int *saida)
{
    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The child gets the offscreen platform, so it runs without a display.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    programa.start(QStringLiteral(ECONTAS_BIN_DIR "/TvEcontas"), argumentos);
    *ms = -1;
    // Finishing within esperaMs means the program was not waiting on anything, so there is nothing
    // to signal.
    if (!programa.waitForStarted() || programa.waitForFinished(esperaMs))
        return QStringLiteral("(o programa não ficou esperando)");
    // The clock starts just before kill, so *ms measures from the signal to the end.
    QElapsedTimer relogio;
    relogio.start();
    kill(pid_t(programa.processId()), sinal);
    // A process ended by the signal's default action reports CrashExit, so *ms is set only when
    // the program handled the signal and exited itself.
    if (programa.waitForFinished(5000) && programa.exitStatus() == QProcess::NormalExit)
        *ms = relogio.elapsed();
    *saida = programa.exitCode();
    return QString::fromUtf8(programa.readAllStandardError());
}

} // namespace

// Started without arguments, the program cannot connect and its first box waits for a click; a signal
// then ends it within two seconds with status 1.
void TesteInicio::sinalDuranteAMensagemDeConexaoEncerra()
{
    QFETCH(int, sinal);
    QFETCH(QString, nome);
    qint64 ms = -1;
    int saida = 0;
    // No arguments: the program stops at its first connection box, and 1500 ms later gets the
    // signal.
    const QString erros = EncerrarPorSinal({}, 1500, sinal, &ms, &saida);
    QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms) + ' ' + erros));
    QCOMPARE(saida, 1);
    QVERIFY2(erros.contains(QStringLiteral("Interrompido pelo sinal %1").arg(nome)), qPrintable(erros));
}

// With the main window open and nothing running, a signal ends the program at once, and says nothing of
// an operation undone.
void TesteInicio::sinalComAJanelaParadaNaoDesfazNada()
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("amostra.fdb"));
    {
        // The sample is built in its own scope, so this OperadorTeste exists only while
        // CriarBancoAmostra runs, before the program is started.
        OperadorTeste operador;
        ParametrosAmostra parametros;
        parametros.servidores = Amostra::MinimoServidores;
        parametros.meses = {QStringLiteral("FEV")};
        CriarBancoAmostra(banco, parametros);
    }
    qint64 ms = -1;
    int saida = 0;
    const QString erros =
        EncerrarPorSinal({banco, QStringLiteral("2024"), QStringLiteral("op")}, 4000, SIGTERM, &ms, &saida);
    QVERIFY2(ms >= 0 && ms < 2000, qPrintable(QString::number(ms) + ' ' + erros));
    QCOMPARE(saida, 1);
    QVERIFY2(erros.contains(QStringLiteral("Interrompido pelo sinal SIGTERM.")), qPrintable(erros));
    // Nothing was running, so no message about an undone operation may appear.
    QVERIFY2(!erros.contains(QStringLiteral("desfeita")), qPrintable(erros));
}

QTEST_MAIN(TesteInicio)
#include "gui_inicio.moc"
