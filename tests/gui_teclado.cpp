// The main window from the keyboard: Tab enters and leaves the month list without walking its cells,
// Return and Enter press the focused button.
#include "app/uPrincipal.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// Each case names the widget that holds focus before the key is pressed. The data table stores it
// as an int, because its column is declared as int.
enum class Foco { ListaNaUltimaColuna, UltimoBotao, BotaoCriticas };

// Returns the widget a case starts from. For the list, it first makes the last column of row 0 the
// current cell. A Tab that the table handled itself would then move on to the next row rather than
// leave the list, so this case tells the two behaviours apart.
QWidget *focar(TfrmPrincipal &janela, Foco foco)
{
    QTableWidget *lista = janela.lvPrincipal;
    switch (foco) {
    case Foco::ListaNaUltimaColuna:
        lista->setCurrentCell(0, lista->columnCount() - 1);
        return lista;
    case Foco::UltimoBotao:
        return janela.btnHistorico;
    case Foco::BotaoCriticas:
        return janela.btnCriticas;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

} // namespace

class TesteTecladoPrincipal : public QObject {
    Q_OBJECT
private slots:
    void teclas_data();
    void teclas();
};

void TesteTecladoPrincipal::teclas_data()
{
    // Each row holds the starting focus, the key code, whether the list must hold focus
    // afterwards, and every message text the operator must have received, in order.
    QTest::addColumn<int>("codigoFoco");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("listaComFoco");
    QTest::addColumn<QStringList>("mensagens");

    // The message that pressing Críticas with no month selected gives. The Return and Enter cases
    // expect exactly this one text, which shows the key pressed the button.
    const QStringList semMes{QStringLiteral("Não foi selecionado nenhum mês para geração!")};
    QTest::newRow("Tab sai da lista")
        << int(Foco::ListaNaUltimaColuna) << int(Qt::Key_Tab) << false << QStringList();
    QTest::newRow("Tab entra na lista")
        << int(Foco::UltimoBotao) << int(Qt::Key_Tab) << true << QStringList();
    QTest::newRow("Return aperta o botão")
        << int(Foco::BotaoCriticas) << int(Qt::Key_Return) << false << semMes;
    QTest::newRow("Enter aperta o botão")
        << int(Foco::BotaoCriticas) << int(Qt::Key_Enter) << false << semMes;
}

void TesteTecladoPrincipal::teclas()
{
    QFETCH(int, codigoFoco);
    const auto foco = Foco(codigoFoco);
    QFETCH(int, tecla);
    QFETCH(bool, listaComFoco);
    QFETCH(QStringList, mensagens);

    OperadorTeste operador;
    BancoTeste banco({"JAN", "FEV"});
    banco.inserir(
        "KVB003",
        {{"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}, {"CGC", "12345678000190"}, {"CODTCM", "0987"}});
    TfrmPrincipal janela("2024", "ana");
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    QCOMPARE(janela.lvPrincipal->rowCount(), 2);
    // Only the Tab cases select a row. The button cases leave no month selected, so pressing the
    // button yields the message in semMes.
    if (foco != Foco::BotaoCriticas)
        janela.lvPrincipal->selectRow(0);
    // Saved so the test can check that the key changed neither the selected competence nor the
    // payment date.
    const QString competencia = janela.estado.competencia;
    const QDate data = janela.dtpPagamento->date();

    QWidget *alvo = focar(janela, foco);
    alvo->setFocus(Qt::OtherFocusReason);
    // The key goes to whichever widget really has focus, as a user's key would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));

    QCOMPARE(janela.lvPrincipal->hasFocus(), listaComFoco);
    QCOMPARE(janela.estado.competencia, competencia);
    QCOMPARE(janela.dtpPagamento->date(), data);
    // The Tab cases expect an empty list: no message at all.
    QCOMPARE(operador.textos(), mensagens);
}

QTEST_MAIN(TesteTecladoPrincipal)
#include "gui_teclado.moc"
