// The main window driven offscreen: the month list, the buttons that follow the selected month, the
// undo of a generation, the export folder and the busy guard.
#include "app/uPrincipal.h"
#include "common/Acao.h"
#include "db/Conexao.h"
#include "fixtures/lib/GeradorAmostra.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"
#include "windows/DialogoSalvar.h"

#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

namespace {

// January 2024 generated and exported, March only checked, April untouched.
void prepararBanco(BancoTeste &banco)
{
    // Institution row. The window shows DESCRICAO in painelPrefeitura, and janelaComOsMesesDoAno
    // expects the municipality edit to read "098" from this CODTCM of "0987".
    banco.inserir(
        "KVB003",
        {{"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}, {"CGC", "12345678000190"}, {"CODTCM", "0987"}});
    // January has all three dates and a user. In the list its row reads "F" in column 1, the CNPJ
    // as "12.345.678/0001-90", and these dates as "01/02/2024", "02/02/2024" and "03/02/2024" in
    // columns 3 to 5.
    banco.controle({.mesAno = "012024",
                    .cnpj = "12345678000190",
                    .criticas = {2024, 2, 1},
                    .geracao = {2024, 2, 2},
                    .exportacao = {2024, 2, 3},
                    .usuario = "ANA"});
    // March has only a critique date. With it selected, generation is enabled while export and
    // undo stay disabled.
    banco.controle({.mesAno = "032024", .cnpj = "12345678000190", .criticas = {2024, 4, 1}});
    // One January row in each generated table. The undo test watches ECONTAS_040 go from 1 row to
    // 0.
    for (const char *tabela : {"ECONTAS_010", "ECONTAS_040", "ECONTAS_043"})
        banco.inserir(tabela, {{"COMPETENCIA", "012024"}, {"CNPJ", "12345678000190"}});
    // Closing flag starts as 'T'. After a confirmed undo the test expects exactly one row with
    // FECHAMENTO = 'F'.
    banco.inserir("KVB006JAN", {{"CDSECRETA", "001"}, {"CDSETOR", "000"}, {"FECHAMENTO", "T"}});
}

// Enabled state of the buttons that depend on the selected month. previews is true only when all
// three preview buttons are enabled at once.
struct Botoes {
    bool geracao, exportacao, desfazer, previews;
};

Botoes botoes(const TfrmPrincipal &j)
{
    return {j.btnGeracao->isEnabled(), j.btnExportacao->isEnabled(), j.btnDesfazerGeracao->isEnabled(),
            j.btnEcontas_010->isEnabled() && j.btnEcontas_020->isEnabled() &&
                j.btnEnviarComplementar->isEnabled()};
}

// One QCOMPARE per field, so a failure names the button that differs. A failing QCOMPARE returns
// only from this helper, so the calling test goes on after it.
void compararBotoes(const TfrmPrincipal &j, Botoes esperado)
{
    const Botoes b = botoes(j);
    QCOMPARE(b.geracao, esperado.geracao);
    QCOMPARE(b.exportacao, esperado.exportacao);
    QCOMPARE(b.desfazer, esperado.desfazer);
    QCOMPARE(b.previews, esperado.previews);
}

} // namespace

// QtTest runs each private slot below as a separate test case, in declaration order.
class TestePrincipalJanela : public QObject {
    Q_OBJECT
private slots:
    void janelaComOsMesesDoAno();
    void botoesSeguemOMesSelecionado();
    void desfazerGeracao();
    void caminhoDoArquivo();
    void botoesDesabilitadosDuranteUmaAcao();
    void janelaNaAmostra();
    void criticaQueBloqueiaAvisaNoStatus();
};

void TestePrincipalJanela::janelaComOsMesesDoAno()
{
    OperadorTeste operador;
    // The three months given here become the list's three rows, with April last.
    BancoTeste banco({"JAN", "MAR", "ABR"});
    prepararBanco(banco);
    TfrmPrincipal janela("2024", "ana");
    janela.show();
    // Sizes and viewport widths are only meaningful once the window is exposed and laid out, so
    // the layout checks wait for this.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    QCOMPARE(janela.windowTitle(), QStringLiteral("KVB - Módulo E-Contas TCM-PA"));
    QCOMPARE(janela.size(), QSize(796, 483));
    QCOMPARE(janela.lvPrincipal->columnCount(), 6);
    QCOMPARE(janela.lvPrincipal->horizontalHeaderItem(2)->text(), QStringLiteral("C.N.P.J"));
    // The columns fit their contents inside the list's fixed width: nothing scrolls sideways.
    QVERIFY(janela.lvPrincipal->horizontalHeader()->length() <= janela.lvPrincipal->viewport()->width());
    QCOMPARE(janela.lvPrincipal->rowCount(), 3);
    QStringList primeira;
    for (int c = 0; c < 6; ++c)
        primeira << janela.lvPrincipal->item(0, c)->text();
    // Columns are month label, status, formatted CNPJ, then the critique, generation and export
    // dates as dd/MM/yyyy.
    QCOMPARE(primeira, (QStringList{"Janeiro de 2024", "F", "12.345.678/0001-90", "01/02/2024", "02/02/2024",
                                    "03/02/2024"}));
    QCOMPARE(janela.lvPrincipal->item(2, 0)->text(), QStringLiteral("Abril de 2024"));
    // April has no control row, so its date cells are empty strings.
    QCOMPARE(janela.lvPrincipal->item(2, 3)->text(), QString());
    // No row is selected at start. That is why only Criticas is enabled and every month button
    // below is off.
    QVERIFY(janela.lvPrincipal->selectedItems().isEmpty());
    QCOMPARE(janela.painelPrefeitura->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(janela.edtCodMunicipio->text(), QStringLiteral("098"));
    QCOMPARE(janela.edtVersaoTovrin->text(), QStringLiteral("FPG202000"));
    // Without a selection the payment date is today. Selecting a month moves it to that month's
    // last day.
    QCOMPARE(janela.dtpPagamento->date(), QDate::currentDate());
    QCOMPARE(janela.btnCriticas->text(), QStringLiteral("    Criticas        "));
    QCOMPARE(janela.btnDesfazerGeracao->property("dica").toString(),
             QStringLiteral("Título|Botão para excluir a geração de informações do e-Contas|7"));
    QVERIFY(janela.btnCriticas->isEnabled());
    compararBotoes(janela, {false, false, false, false});
    QVERIFY(operador.mensagens.isEmpty());

    janela.lvPrincipal->selectRow(0);
    // Progress reported through the operator reaches the window. R040 maps to pbRegistro[3], and a
    // range of 0..4 with position 3 shows 3.
    operador.progresso().definirFaixa(TProgresso::R040, 0, 4);
    operador.progresso().definirPosicao(TProgresso::R040, 3);
    operador.progresso().definirStatus(QStringLiteral("Aguarde, sistema gerando registro 040..."));
    QCOMPARE(janela.pbRegistro[3]->value(), 3);
    QCOMPARE(janela.painelMensagens->text(), QStringLiteral("Aguarde, sistema gerando registro 040..."));
    // The directory is created first because QPixmap::save does not create missing folders.
    QDir().mkpath(ECONTAS_SCREENSHOT_DIR);
    janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/principal.png"));

    // A message longer than its panel is shown whole, on two lines, and the buttons stay in view.
    operador.progresso().definirStatus(
        QStringLiteral("Outra exportação está gravando na pasta /home/prefeitura/e-contas/envios de "
                       "novembro: aguarde que ela termine."));
    QLabel *painel = janela.painelMensagens;
    // Measures the wrapped height the text needs at the panel's current width. The 1000-pixel
    // height only leaves room for that measurement.
    const QRect precisa = painel->fontMetrics().boundingRect(QRect(0, 0, painel->width(), 1000),
                                                             Qt::TextWordWrap, painel->text());
    // Either the label wraps, or the text already fits on one line.
    QVERIFY(painel->wordWrap() || painel->fontMetrics().horizontalAdvance(painel->text()) <= painel->width());
    // Retried because the panel's height can change only after layout events are processed.
    QTRY_VERIFY(precisa.height() <= painel->height());
    // A taller message panel must not push btnResumo below the central widget.
    QVERIFY(janela.btnResumo->geometry().bottom() < janela.centralWidget()->height());
    janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/principal_status_longo.png"));
}

void TestePrincipalJanela::botoesSeguemOMesSelecionado()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "MAR", "ABR"});
    prepararBanco(banco);
    TfrmPrincipal janela("2024", "ana");
    janela.show();

    // Selecting a row fills the state: competencia is MMYYYY ("032024"), mes_cadastro is the
    // month's short name, and the payment date becomes 31 March.
    janela.lvPrincipal->selectRow(1); // March: critique date only
    compararBotoes(janela, {true, false, false, true});
    QCOMPARE(janela.dtpPagamento->date(), QDate(2024, 3, 31));
    QCOMPARE(janela.estado.competencia, QStringLiteral("032024"));
    QCOMPARE(janela.estado.mes_cadastro, QStringLiteral("MAR"));

    // January has a generation date, so generation, export, undo and previews are all enabled.
    janela.lvPrincipal->selectRow(0); // January: generated
    compararBotoes(janela, {true, true, true, true});

    // April has no critique date, so generation is off too. Its payment date defaults to 30 April.
    janela.lvPrincipal->selectRow(2); // April: no dates
    compararBotoes(janela, {false, false, false, true});
    QCOMPARE(janela.estado.dataPagamento, QDate(2024, 4, 30));

    // The operator's own payment date is what the state keeps.
    janela.dtpPagamento->setDate(QDate(2024, 4, 25));
    // Editing the date edit updates estado.dataPagamento directly.
    QCOMPARE(janela.estado.dataPagamento, QDate(2024, 4, 25));

    // January is selected first so the effect of clearing can be seen. After clearing, the
    // generation, export and undo buttons keep January's state, previews turn off and
    // mesSelecionado is false.
    janela.lvPrincipal->selectRow(0);
    janela.lvPrincipal->clearSelection();
    compararBotoes(janela, {true, true, true, false});
    QVERIFY(!janela.estado.mesSelecionado);
    QVERIFY(operador.mensagens.isEmpty());
}

void TestePrincipalJanela::desfazerGeracao()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "MAR", "ABR"});
    prepararBanco(banco);
    TfrmPrincipal janela("2024", "ana");
    janela.show();
    janela.lvPrincipal->selectRow(0);

    // The queued "no" declines the confirmation. The date cell, the ECONTAS_040 row and the
    // buttons stay as they were.
    operador.responder({false});
    QTest::mouseClick(janela.btnDesfazerGeracao, Qt::LeftButton);
    QCOMPARE(operador.textos(), QStringList{"Deseja desfazer a geração do ECONTAS."});
    QCOMPARE(janela.lvPrincipal->item(0, 4)->text(), QStringLiteral("02/02/2024"));
    QCOMPARE(banco.contar("ECONTAS_040"), 1);
    compararBotoes(janela, {true, true, true, true});

    operador.limpar();
    // The queued "yes" performs the undo. Columns 3 to 5 are cleared, the table row is deleted,
    // FECHAMENTO becomes 'F' and the selection is dropped.
    operador.responder({true});
    QTest::mouseClick(janela.btnDesfazerGeracao, Qt::LeftButton);
    QCOMPARE(operador.textos(), QStringList{"Deseja desfazer a geração do ECONTAS."});
    for (int c = 3; c < 6; ++c)
        QCOMPARE(janela.lvPrincipal->item(0, c)->text(), QString());
    QCOMPARE(banco.contar("ECONTAS_040"), 0);
    QCOMPARE(banco.contar("KVB006JAN", "FECHAMENTO = 'F'"), 1);
    QVERIFY(janela.lvPrincipal->selectedItems().isEmpty());
    compararBotoes(janela, {false, false, false, true});
    // After the undo the main bar is reset to 0 with a maximum of 8.
    QCOMPARE(janela.pbPricipal->value(), 0);
    QCOMPARE(janela.pbPricipal->maximum(), 8);
    QCOMPARE(janela.painelMensagens->text(), MensagemGeracaoDesfeita());

    // The list lost its selection: a second undo asks for a month.
    operador.limpar();
    // The slot is called directly because the undo button is now disabled and a click would not
    // reach it. This is how the empty-selection message is exercised.
    janela.btnDesfazerGeracaoClick();
    QCOMPARE(operador.textos(), QStringList{"Não foi selecionado nenhum mês para exclusão!"});
}

void TestePrincipalJanela::caminhoDoArquivo()
{
    OperadorTeste operador;
    // No month tables are set up, since only the path button is exercised, and the window is never
    // shown.
    BancoTeste banco;
    prepararBanco(banco);
    TfrmPrincipal janela("2024", "ana");
    // Presets the path that the next save dialog returns.
    DialogoSalvar::DefinirProximaResposta(QStringLiteral("/dados/envio/ECONTAS"));
    QTest::mouseClick(janela.btnCaminhoArquivo, Qt::LeftButton);
    QCOMPARE(janela.edtCaminhoArquivo->text(), QStringLiteral("/dados/envio/ECONTAS"));
    QCOMPARE(janela.estado.caminhoArquivo, QStringLiteral("/dados/envio/ECONTAS"));
    // Read-only, so the path changes only through the button.
    QVERIFY(janela.edtCaminhoArquivo->isReadOnly());
    // A long path shows its start in the edit and, as hint, the folder the files will go to.
    QCOMPARE(janela.edtCaminhoArquivo->cursorPosition(), 0);
    QCOMPARE(janela.edtCaminhoArquivo->toolTip(),
             QStringLiteral("Os arquivos serão exportados para a pasta /dados/envio/ECONTAS"));
    // The hint's placeholder title gives way to the control's name; the documented hint stays.
    QCOMPARE(
        janela.btnCaminhoArquivo->toolTip(),
        QStringLiteral("<b>Caminho do Arquivo</b><br/>Selecione o caminho onde será exportado o arquivo"));
    // The raw "dica" property keeps the "Título" placeholder, while the tooltip above puts the
    // control's name in its place.
    QCOMPARE(janela.btnCaminhoArquivo->property("dica").toString(),
             QStringLiteral("Título|Selecione o caminho onde será exportado o arquivo|3"));
    // An empty answer stands for a cancelled dialog. The edit keeps the previous path.
    DialogoSalvar::DefinirProximaResposta(QString()); // cancelled
    QTest::mouseClick(janela.btnCaminhoArquivo, Qt::LeftButton);
    QCOMPARE(janela.edtCaminhoArquivo->text(), QStringLiteral("/dados/envio/ECONTAS"));
}

void TestePrincipalJanela::botoesDesabilitadosDuranteUmaAcao()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "MAR", "ABR"});
    prepararBanco(banco);
    TfrmPrincipal janela("2024", "ana");
    janela.show();
    // March is chosen so that, once the action ends, the buttons must return to March's own state
    // rather than to all on or all off.
    janela.lvPrincipal->selectRow(1); // March: generation allowed, export not

    bool todosDesabilitados = false;
    // The lambda runs while the action is in progress. It records whether every action button is
    // disabled, then tries a second action, which should be refused with
    // MensagemOperacaoEmAndamento.
    ExecutarAcaoLonga([&] {
        todosDesabilitados = !janela.btnCriticas->isEnabled() && !janela.btnGeracao->isEnabled() &&
                             !janela.btnDesfazerGeracao->isEnabled() && !janela.btnEcontas_010->isEnabled() &&
                             !janela.btnCaminhoArquivo->isEnabled();
        // A second action while this one runs is refused.
        janela.btnDesfazerGeracaoClick();
    });
    QVERIFY(todosDesabilitados);
    QCOMPARE(operador.textos(), QStringList{MensagemOperacaoEmAndamento()});
    // After the action returns, Criticas and the path button are enabled again.
    QVERIFY(janela.btnCriticas->isEnabled());
    QVERIFY(janela.btnCaminhoArquivo->isEnabled());
    compararBotoes(janela, {true, false, false, true});
}

void TestePrincipalJanela::janelaNaAmostra()
{
    OperadorTeste operador;
    // The temporary folder holds the sample database and removes it when the test returns.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("amostra.fdb"));
    ParametrosAmostra parametros;
    parametros.servidores = Amostra::MinimoServidores;
    CriarBancoAmostra(caminho, parametros);
    // The window is built in the inner block, so it is destroyed before the "FDConn" connection is
    // closed at the end of the test.
    TConexao conexao(caminho);
    {
        TfrmPrincipal janela("2024", "operador");
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // The sample covers the whole year, giving twelve rows.
        QCOMPARE(janela.lvPrincipal->rowCount(), 12);
        // The twelve months whole, December's row included, without scrolling.
        QTableWidget *lista = janela.lvPrincipal;
        // Row 11 (December) must end inside the viewport. On failure the message prints both pixel
        // values.
        QVERIFY2(lista->visualRect(lista->model()->index(11, 0)).bottom() < lista->viewport()->height(),
                 qPrintable(QStringLiteral("%1 > %2")
                                .arg(lista->visualRect(lista->model()->index(11, 0)).bottom())
                                .arg(lista->viewport()->height())));
        // Every caption keeps a margin inside its button.
        for (QPushButton *botao : janela.findChildren<QPushButton *>()) {
            // Captions are trimmed, so padded texts such as btnCriticas' are measured by their
            // visible words. The check also demands two average character widths of margin, and
            // buttons without text are skipped.
            const int texto = botao->fontMetrics().horizontalAdvance(botao->text().trimmed());
            QVERIFY2(
                texto + 2 * botao->fontMetrics().averageCharWidth() <= botao->width() ||
                    botao->text().isEmpty(),
                qPrintable(QStringLiteral("%1: %2 de %3").arg(botao->text()).arg(texto).arg(botao->width())));
        }
        janela.lvPrincipal->selectRow(1);
        // Row 1 of the sample is February, kept in the state as "FEV".
        QCOMPARE(janela.estado.mes_cadastro, QStringLiteral("FEV"));
        QVERIFY(!janela.estado.SQLPadrao.isEmpty());
        QVERIFY(operador.mensagens.isEmpty());
        // Every cell shows its whole text ("Fevereiro de 2024", the formatted CNPJ, the dates).
        const QFontMetrics medida = janela.lvPrincipal->fontMetrics();
        // Each cell's text must be strictly narrower than its column, so nothing is elided.
        for (int r = 0; r < janela.lvPrincipal->rowCount(); ++r)
            for (int c = 0; c < janela.lvPrincipal->columnCount(); ++c)
                QVERIFY2(medida.horizontalAdvance(janela.lvPrincipal->item(r, c)->text()) <
                             janela.lvPrincipal->columnWidth(c),
                         qPrintable(janela.lvPrincipal->item(r, c)->text()));
        QDir().mkpath(ECONTAS_SCREENSHOT_DIR);
        janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/principal_amostra.png"));
    }
    // Closes the "FDConn" connection without opening it, before the temporary folder holding the
    // file is removed.
    QSqlDatabase::database(QStringLiteral("FDConn"), false).close();
}

// March of the sample holds findings that block the generation: the status panel says so until the
// next action.
void TestePrincipalJanela::criticaQueBloqueiaAvisaNoStatus()
{
    OperadorTeste operador;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("amostra.fdb"));
    ParametrosAmostra parametros;
    parametros.servidores = Amostra::MinimoServidores;
    // Only the problem month is generated, so row 0 is that month.
    parametros.meses = {Amostra::MesComProblemas};
    CriarBancoAmostra(caminho, parametros);
    TConexao conexao(caminho);
    {
        TfrmPrincipal janela("2024", "operador");
        janela.show();
        janela.lvPrincipal->selectRow(0);
        QTest::mouseClick(janela.btnCriticas, Qt::LeftButton);
        // Running the critique on a month with blocking findings sets ErroCritica and puts the
        // blocked-generation message in the status panel.
        QVERIFY(janela.estado.ErroCritica);
        QCOMPARE(janela.painelMensagens->text(), MensagemGeracaoBloqueada());
        // Clearing and reselecting the same row counts as the next action and empties the status
        // panel.
        janela.lvPrincipal->clearSelection();
        janela.lvPrincipal->selectRow(0);
        QCOMPARE(janela.painelMensagens->text(), QString());
    }
    QSqlDatabase::database(QStringLiteral("FDConn"), false).close();
}

// Creates the application and runs every slot. The moc include that follows is required because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestePrincipalJanela)
#include "gui_principal.moc"
