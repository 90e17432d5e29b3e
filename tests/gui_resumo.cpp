// The summary window driven offscreen: it shows the competence's table and differences, and its two
// buttons save the report and the spreadsheet file where the clerk chooses; its second page shows the
// Conferência grouped by level and group, and saves it.
#include "conferencia/Conferencia.h"
#include "db/RegistroSql.h"
#include "econtas/TabelasProprias.h"
#include "resumo/pdf/PdfResumo.h"
#include "support/BancoTeste.h"
#include "support/EstadoMes.h"
#include "support/OperadorTeste.h"
#include "windows/DialogoSalvar.h"
#include "windows/JanelaResumo.h"
#include "windows/PaginaConferencia.h"

#include "windows/ModeloAchados.h"
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

class TesteJanelaResumo : public QObject {
    Q_OBJECT
private slots:
    void mostraOResumoESalvaPdfECsv();
    void paginaConferenciaAgrupaOsAchadosESalva();
    void aceiteDeUmAchadoInformativoPeloBotaoDaLinha();
    void paginaComDezenasDeMilharesDeAchados();
    void abertaPeloBotaoLeAsTabelasSemInstrucoesDeJanela();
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
    // The 043 column says what it counts, so that it does not seem to disagree with the generation.
    QVERIFY(texto.contains(QStringLiteral("043: os itens que vão ao arquivo (tipo de gratificação 0 ou 1)")));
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
    const ModeloAchados *modelo = janela.pagConferencia->modeloAchados;
    QCOMPARE(modelo->rowCount(), 2);
    const QModelIndex impeditivos = modelo->index(0, 0);
    const QModelIndex cpf = modelo->index(0, 0, impeditivos);
    QCOMPARE(impeditivos.data().toString(), QStringLiteral("Impeditivos (1)"));
    QCOMPARE(cpf.data().toString(), QStringLiteral("CPF - CPF inválido (1)"));
    QCOMPARE(modelo->index(0, 0, cpf).data().toString(), QStringLiteral("000001"));
    QCOMPARE(modelo->index(0, ModeloAchados::ColNome, cpf).data().toString(),
             QStringLiteral("JOSÉ DA SILVA"));
    // Without a month generated before this one there is nothing to compare with, and the page says so.
    const QModelIndex informativos = modelo->index(1, 0);
    QCOMPARE(informativos.data().toString(), QStringLiteral("Informativos (1)"));
    QVERIFY(janela.pagConferencia->lblContagem->text().contains(
        QStringLiteral("Conferência: 1 impeditivos, 1 informativos")));
    for (const QModelIndex &nivel : {impeditivos, informativos})
        for (int g = 0; g < modelo->rowCount(nivel); ++g)
            janela.pagConferencia->arvAchados->expand(modelo->index(g, 0, nivel));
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
    // A blocking finding has no button; the informative one has, drawn in its row's last cell.
    const ModeloAchados *modelo = pagina->modeloAchados;
    const QModelIndex cpf = modelo->index(0, 0, modelo->index(0, 0));
    QVERIFY(!modelo->aceitavel(modelo->index(0, ModeloAchados::ColAceite, cpf)));
    const QModelIndex anterior = modelo->index(0, 0, modelo->index(1, 0));
    QCOMPARE(modelo->index(0, 0, anterior).data().toString(), QStringLiteral("122023"));
    const QModelIndex aceitar = modelo->index(0, ModeloAchados::ColAceite, anterior);
    QCOMPARE(aceitar.data().toString(), QStringLiteral("Aceitar..."));
    pagina->arvAchados->expand(anterior);
    pagina->arvAchados->scrollTo(aceitar);

    // The dialog opens once the click is done; the timer answers it when it is there.
    const QString justificativa = QStringLiteral("Primeiro mês enviado por este sistema.");
    QTimer responder;
    bool tabSaiDoTexto = false;
    QObject::connect(&responder, &QTimer::timeout, [&] {
        if (auto *dialogo = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            auto *texto = dialogo->findChild<QPlainTextEdit *>();
            tabSaiDoTexto = texto && texto->tabChangesFocus();
            dialogo->setTextValue(justificativa);
            dialogo->accept();
        }
    });
    responder.start(20);
    QTest::mouseClick(pagina->arvAchados->viewport(), Qt::LeftButton, {},
                      pagina->arvAchados->visualRect(aceitar).center());
    QTRY_VERIFY2(pagina->lblContagem->text().contains(
                     QStringLiteral("Conferência: 1 impeditivos, 0 informativos, 1 aceitos")),
                 qPrintable(pagina->lblContagem->text()));
    QVERIFY(tabSaiDoTexto);
    QCOMPARE(banco.linhas("SELECT GRUPO || ' ' || CHAVE || ' ' || TEXTO AS A FROM ECONTAS_ACEITES"),
             QStringList{QStringLiteral("A=ANTERIOR 122023 ") + justificativa});
    // The row and the counts change in place: the group says how many are accepted, the clerk's place is
    // kept on the accepted row.
    const QModelIndex grupoAceito = modelo->index(0, 0, modelo->index(1, 0));
    QCOMPARE(grupoAceito.data().toString(),
             QStringLiteral("ANTERIOR - Competência anterior para comparar (0, 1 aceitos)"));
    QCOMPARE(pagina->arvAchados->currentIndex().parent(), grupoAceito);
    QVERIFY(pagina->arvAchados->isExpanded(grupoAceito));
    // The accepted row says so in a word that fits its column; who, when and why are in its tooltip.
    const QModelIndex aceito = modelo->index(0, ModeloAchados::ColAceite, grupoAceito);
    QCOMPARE(aceito.data().toString(), QStringLiteral("aceito"));
    QVERIFY(aceito.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("aceito por ")));
    QVERIFY(aceito.data(Qt::ToolTipRole).toString().endsWith(justificativa));
    const QFontMetrics medidas(pagina->arvAchados->font());
    for (const QString &texto : {ModeloAchados::TextoAceitar, ModeloAchados::TextoAceiteMaisLargo})
        QVERIFY(medidas.horizontalAdvance(texto) < pagina->arvAchados->columnWidth(ModeloAchados::ColAceite));
    // A later Conferência of the month reads it back.
    const ResultadoConferencia depois = Conferir(estado);
    QCOMPARE(depois.aceitos(), 1);
    QVERIFY(depois.achados.last().aceite.startsWith(QStringLiteral("aceito por ")));
    QVERIFY(depois.achados.last().aceite.endsWith(justificativa));
}

// Opened as the button opens it, the summary reads the competence's work tables once in plain statements
// whose rows come while the window answers: none of the engine's windowed statements over them, which
// hold the window until their whole sort is done. What it shows is what the engine's reading finds.
void TesteJanelaResumo::abertaPeloBotaoLeAsTabelasSemInstrucoesDeJanela()
{
    OperadorTeste operador;
    BancoTeste banco;
    GerarJaneiroComUmCpfErrado(banco);
    QCOMPARE(TabelasProprias::Preparar(), QString());
    const TEstadoEcontas estado = EstadoDoMes(QStringLiteral("012024"));
    QStringList deJanela;
    ObservarComandos([&](const QString &sql, const QVariantList &valores) {
        if (sql.contains(QStringLiteral(" OVER (")) && valores.contains(QStringLiteral("012024")))
            deJanela << sql.left(120);
    });
    TfrmResumo *janela = TfrmResumo::Abrir(nullptr, estado);
    ObservarComandos({});
    QVERIFY(janela);
    QVERIFY2(deJanela.isEmpty(), qPrintable(deJanela.join('\n')));
    const ResultadoConferencia peloBanco = Conferir(estado);
    QVERIFY(janela->pagConferencia->lblContagem->text().contains(TextoContagemConferencia(peloBanco)));
    QVERIFY(janela->txtResumo->toPlainText().contains(QStringLiteral("JOSÉ DA SILVA")) ||
            janela->txtResumo->toPlainText().contains(QStringLiteral("EDUCAÇÃO")));
    janela->close();
}

QTEST_MAIN(TesteJanelaResumo)
// A messy payroll's Conferência: findings of three groups interleaved, as the checks can give them. The
// page puts each under its group in the report's order and makes no widget per row.
void TesteJanelaResumo::paginaComDezenasDeMilharesDeAchados()
{
    OperadorTeste operador;
    BancoTeste banco;
    QCOMPARE(TabelasProprias::Preparar(), QString());
    DocumentoResumo documento = MontarDocumentoResumo(EstadoDoMes(QStringLiteral("012024")));
    ResultadoConferencia r;
    r.competencia = QStringLiteral("012024");
    const QStringList grupos = {QStringLiteral("CPF"), QStringLiteral("ACUMULO"), QStringLiteral("PIS")};
    for (int i = 0; i < 40000; ++i)
        r.achados.append({grupos.at(i % 3), QStringLiteral("00001"), QStringLiteral("00002"),
                          QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("NOME"),
                          QString(), QStringLiteral("motivo")});
    documento.conferencia = r;
    TPaginaConferencia pagina(nullptr, documento);
    pagina.show();
    const ModeloAchados *modelo = pagina.modeloAchados;
    const QModelIndex impeditivos = modelo->index(0, 0);
    QCOMPARE(impeditivos.data().toString(), QStringLiteral("Impeditivos (26667)"));
    QCOMPARE(modelo->index(0, 0, impeditivos).data().toString(),
             QStringLiteral("CPF - CPF inválido (13334)"));
    const QModelIndex pis = modelo->index(1, 0, impeditivos);
    QCOMPARE(pis.data().toString(), QStringLiteral("PIS - PIS/PASEP inválido (13333)"));
    QCOMPARE(modelo->index(13332, 0, pis).data().toString(), QStringLiteral("039998"));
    const QModelIndex acumulo = modelo->index(0, 0, modelo->index(1, 0));
    QCOMPARE(modelo->rowCount(acumulo), 13333);
    const QModelIndex ultimo = modelo->index(13332, ModeloAchados::ColAceite, acumulo);
    QCOMPARE(modelo->achadoDe(ultimo), 39997);
    QCOMPARE(ultimo.parent(), acumulo);
    QCOMPARE(ultimo.data().toString(), QStringLiteral("Aceitar..."));
    pagina.arvAchados->expand(acumulo);
    pagina.arvAchados->scrollTo(ultimo);
    QCOMPARE(pagina.findChildren<QPushButton *>().size(), 2); // "Salvar PDF" and "Salvar CSV"
}

#include "gui_resumo.moc"
