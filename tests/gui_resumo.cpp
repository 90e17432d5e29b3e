// The summary window driven offscreen: it shows the competence's table and differences, and its two
// buttons save the report and the spreadsheet file where the clerk chooses; its second page shows the
// Conferência grouped by level and group, and saves it.
#include "conferencia/Conferencia.h"
#include "econtas/TabelasProprias.h"
#include "resumo/pdf/PdfResumo.h"
#include "support/BancoTeste.h"
#include "support/EstadoMes.h"
#include "support/OperadorTeste.h"
#include "windows/DialogoSalvar.h"
#include "windows/JanelaResumo.h"
#include "windows/PaginaConferencia.h"

#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

class TesteJanelaResumo : public QObject {
    Q_OBJECT
private slots:
    void mostraOResumoESalvaPdfECsv();
    void paginaConferenciaAgrupaOsAchadosESalva();
    void aceiteDeUmAchadoInformativoPeloBotaoDaLinha();
};

namespace {

const QVariantMap Uo = {
    {"COMPETENCIA", "012024"}, {"CNPJ", "12345678000195"}, {"UG", "00001"}, {"UO", "00002"}};

QVariantMap Com(QVariantMap base, const QVariantMap &mais)
{
    base.insert(mais);
    return base;
}

} // namespace

void TesteJanelaResumo::mostraOResumoESalvaPdfECsv()
{
    OperadorTeste operador;
    BancoTeste banco;
    banco.inserir("KVB003", {{"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}, {"CGC", "12345678000195"}});
    const QVariantMap uo = Uo;
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", "012024"},
                                  {"CNPJ", "12345678000195"},
                                  {"UG", "00001"},
                                  {"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}});
    QVariantMap orcamentaria = uo;
    orcamentaria.insert("DESCRICAO", "EDUCAÇÃO");
    banco.inserir("ECONTAS_020", orcamentaria);
    QVariantMap pagamento = uo;
    pagamento.insert(
        QVariantMap{{"MATRICULA", "1"}, {"TIPOPAGTO", 1}, {"REMUNBASE", "1234.56"}, {"TOTDESC", "100"}});
    banco.inserir("ECONTAS_041", pagamento);

    TfrmResumo janela(nullptr, MontarDocumentoResumo(EstadoDoMes(QStringLiteral("012024"))));
    janela.show();
    const QString texto = janela.txtResumo->toPlainText();
    QVERIFY(texto.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    QVERIFY(texto.contains(QStringLiteral("1.234,56")));
    QVERIFY(texto.contains(QStringLiteral("Conferência com a folha")));
    QDir().mkpath(QStringLiteral(ECONTAS_SCREENSHOT_DIR));
    janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/resumo.png"));

    QTemporaryDir pasta;
    DialogoSalvar::DefinirProximaResposta(pasta.filePath(QStringLiteral("RESUMO-012024.csv")));
    QTest::mouseClick(janela.btnSalvarCsv, Qt::LeftButton);
    QFile csv(pasta.filePath(QStringLiteral("RESUMO-012024.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().startsWith("\xEF\xBB\xBFUG;UO;Descrição"));
    DialogoSalvar::DefinirProximaResposta(pasta.filePath(QStringLiteral("RESUMO-012024.pdf")));
    QTest::mouseClick(janela.btnSalvarPdf, Qt::LeftButton);
    QFile pdf(pasta.filePath(QStringLiteral("RESUMO-012024.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

namespace {

// January generated for two staff members, the first with a CPF whose check digits are wrong: one
// blocking finding, and one informative (no December before it to compare with).
void GerarJaneiroComUmCpfErrado(BancoTeste &banco)
{
    banco.inserir("KVB003", {{"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}, {"CGC", "12345678000195"}});
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", "012024"},
                                  {"CNPJ", "12345678000195"},
                                  {"UG", "00001"},
                                  {"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}});
    banco.inserir("ECONTAS_020", Com(Uo, {{"DESCRICAO", "EDUCAÇÃO"}}));
    const QList<std::tuple<const char *, const char *, const char *>> servidores = {
        {"000001", "52998224726", "JOSÉ DA SILVA"}, {"000002", "11144477735", "MARIA DE SOUZA"}};
    for (const auto &[matricula, cpf, nome] : servidores) {
        const QVariantMap servidor = Com(Uo, {{"MATRICULA", matricula}});
        banco.inserir(
            "ECONTAS_040",
            Com(servidor,
                {{"CPF", cpf}, {"NOME", QString::fromUtf8(nome)}, {"SEXO", 1}, {"PISPASEP", "12345678919"}}));
        banco.inserir("ECONTAS_041", Com(servidor, {{"TIPOPAGTO", 1}, {"REMUNBASE", "1000"}}));
        banco.inserir(
            "ECONTAS_043",
            Com(servidor, {{"TIPOPAGTO", 1}, {"CODEVENTO", "01"}, {"TIPOGRAT", 99}, {"VALOR", "1000"}}));
        banco.inserir("KVBDXX02JAN", {{"MATRICULA", matricula}, {"ATIVO", "T"}, {"TOTPROV", "1000"}});
    }
}

} // namespace

void TesteJanelaResumo::paginaConferenciaAgrupaOsAchadosESalva()
{
    OperadorTeste operador;
    BancoTeste banco;
    GerarJaneiroComUmCpfErrado(banco);
    const TEstadoEcontas estado = EstadoDoMes(QStringLiteral("012024"));
    DocumentoResumo documento = MontarDocumentoResumo(estado);
    documento.conferencia = Conferir(estado);
    TfrmResumo janela(nullptr, documento);
    janela.show();
    QCOMPARE(janela.paginas->count(), 2);
    QCOMPARE(janela.paginas->tabText(1), QStringLiteral("Conferência"));
    // The summary page keeps to the summary; the Conferência has its own.
    QVERIFY(!janela.txtResumo->toPlainText().contains(QStringLiteral("CPF inválido")));
    janela.paginas->setCurrentWidget(janela.pagConferencia);
    QTreeWidget *arvore = janela.pagConferencia->arvAchados;
    QCOMPARE(arvore->topLevelItemCount(), 2);
    QTreeWidgetItem *impeditivos = arvore->topLevelItem(0);
    QCOMPARE(impeditivos->text(0), QStringLiteral("Impeditivos (1)"));
    QCOMPARE(impeditivos->child(0)->text(0), QStringLiteral("CPF - CPF inválido (1)"));
    QCOMPARE(impeditivos->child(0)->child(0)->text(0), QStringLiteral("000001"));
    QCOMPARE(impeditivos->child(0)->child(0)->text(3), QStringLiteral("JOSÉ DA SILVA"));
    // Without a month generated before this one there is nothing to compare with, and the page says so.
    QTreeWidgetItem *informativos = arvore->topLevelItem(1);
    QCOMPARE(informativos->text(0), QStringLiteral("Informativos (1)"));
    QVERIFY(janela.pagConferencia->lblContagem->text().contains(
        QStringLiteral("Conferência: 1 impeditivos, 1 informativos")));
    for (QTreeWidgetItem *nivel : {impeditivos, informativos})
        for (int g = 0; g < nivel->childCount(); ++g)
            nivel->child(g)->setExpanded(true);
    QDir().mkpath(QStringLiteral(ECONTAS_SCREENSHOT_DIR));
    janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/conferencia.png"));

    QTemporaryDir pasta;
    DialogoSalvar::DefinirProximaResposta(pasta.filePath(QStringLiteral("CONFERENCIA-012024.csv")));
    QTest::mouseClick(janela.pagConferencia->btnSalvarCsv, Qt::LeftButton);
    QFile csv(pasta.filePath(QStringLiteral("CONFERENCIA-012024.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll().count('\n'), 1 + 2);
    QCOMPARE(operador.textos().last(), QStringLiteral("Conferência gravada em %1")
                                           .arg(pasta.filePath(QStringLiteral("CONFERENCIA-012024.csv"))));
    DialogoSalvar::DefinirProximaResposta(pasta.filePath(QStringLiteral("CONFERENCIA-012024.pdf")));
    QTest::mouseClick(janela.pagConferencia->btnSalvarPdf, Qt::LeftButton);
    QFile pdf(pasta.filePath(QStringLiteral("CONFERENCIA-012024.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void TesteJanelaResumo::aceiteDeUmAchadoInformativoPeloBotaoDaLinha()
{
    OperadorTeste operador;
    BancoTeste banco;
    GerarJaneiroComUmCpfErrado(banco);
    QCOMPARE(TabelasProprias::Preparar(), QString());
    const TEstadoEcontas estado = EstadoDoMes(QStringLiteral("012024"));
    DocumentoResumo documento = MontarDocumentoResumo(estado);
    documento.conferencia = Conferir(estado);
    TfrmResumo janela(nullptr, documento);
    janela.show();
    TPaginaConferencia *pagina = janela.pagConferencia;
    janela.paginas->setCurrentWidget(pagina);
    // A blocking finding has no button; the informative one has.
    QVERIFY(!pagina->findChild<QPushButton *>(QStringLiteral("aceitar-CPF-000001")));
    auto *aceitar = pagina->findChild<QPushButton *>(QStringLiteral("aceitar-ANTERIOR-122023"));
    QVERIFY(aceitar);

    const QString justificativa = QStringLiteral("Primeiro mês enviado por este sistema.");
    QTimer::singleShot(0, [&] {
        auto *dialogo = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialogo);
        dialogo->setTextValue(justificativa);
        dialogo->accept();
    });
    QTest::mouseClick(aceitar, Qt::LeftButton);
    QVERIFY2(pagina->lblContagem->text().contains(
                 QStringLiteral("Conferência: 1 impeditivos, 0 informativos, 1 aceitos")),
             qPrintable(pagina->lblContagem->text()));
    QCOMPARE(banco.linhas("SELECT GRUPO || ' ' || CHAVE || ' ' || TEXTO AS A FROM ECONTAS_ACEITES"),
             QStringList{QStringLiteral("A=ANTERIOR 122023 ") + justificativa});
    // A later Conferência of the month reads it back.
    const ResultadoConferencia depois = Conferir(estado);
    QCOMPARE(depois.aceitos(), 1);
    QVERIFY(depois.achados.last().aceite.startsWith(QStringLiteral("aceito por ")));
    QVERIFY(depois.achados.last().aceite.endsWith(justificativa));
}

QTEST_MAIN(TesteJanelaResumo)
#include "gui_resumo.moc"
