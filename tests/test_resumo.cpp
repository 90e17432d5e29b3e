// The summary of a competence on a hand-made generation: totals exact to the ten-thousandth, the
// spreadsheet file as Brazilian spreadsheets open it, money as the clerk reads it, and the manifest
// that names each missing, extra or altered file.
#include "db/ComoOBanco.h"
#include "db/RowSet.h"
#include "resumo/CsvResumo.h"
#include "resumo/FormatoValores.h"
#include "resumo/Manifesto.h"
#include "resumo/ResumoCompetencia.h"
#include "resumo/TabelasEnviadas.h"
#include "resumo/pdf/PdfResumo.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QtTest>

namespace {

// Every row unidade builds and every CalcularResumo call here use this competence. The one 022020
// row in preencher differs from the others only in its competence, so the counts show that row was
// left out.
const QString Competencia = QStringLiteral("012020");

QVariantMap unidade(const QString &cnpj, const QString &ug, const QString &uo, const QVariantMap &mais = {})
{
    QVariantMap m = {{"COMPETENCIA", Competencia}, {"CNPJ", cnpj}, {"UG", ug}, {"UO", uo}};
    // Inserting a whole map replaces the values of the keys both maps share, so mais can override
    // any of the four keys set above.
    m.insert(mais);
    return m;
}

// Managing unit 00001 with budget units 00010 and 00020, managing unit 00002 with 00030; a row of
// another competence that must not count.
void preencher(BancoTeste &b)
{
    // There are two CNPJs, one per managing unit. Every row of a unit carries that unit's CNPJ, UG
    // and competence through unidade.
    const QString c1 = QStringLiteral("11111111000111"), c2 = QStringLiteral("22222222000122");
    b.inserir("ECONTAS_010",
              {{"COMPETENCIA", Competencia}, {"CNPJ", c1}, {"UG", "00001"}, {"DESCRICAO", "PREFEITURA"}});
    b.inserir("ECONTAS_010",
              {{"COMPETENCIA", Competencia}, {"CNPJ", c2}, {"UG", "00002"}, {"DESCRICAO", "CAMARA"}});
    // This row has the same CNPJ and UG as PREFEITURA but competence 022020. It must not add to
    // the 010 counts, which are 1 for UG 00001 and 2 overall.
    b.inserir("ECONTAS_010",
              {{"COMPETENCIA", "022020"}, {"CNPJ", c1}, {"UG", "00001"}, {"DESCRICAO", "OUTRA"}});
    b.inserir("ECONTAS_020", unidade(c1, "00001", "00010", {{"DESCRICAO", "EDUCAÇÃO; CULTURA"}}));
    b.inserir("ECONTAS_020", unidade(c1, "00001", "00020", {{"DESCRICAO", "SAÚDE"}}));
    b.inserir("ECONTAS_020", unidade(c2, "00002", "00030", {{"DESCRICAO", "LEGISLATIVO"}}));
    b.inserir("ECONTAS_030", unidade(c1, "00001", "00010", {{"CODIGO", "00001"}}));
    for (const char *m : {"1", "2"})
        b.inserir("ECONTAS_040", unidade(c1, "00001", "00010", {{"MATRICULA", m}}));
    b.inserir("ECONTAS_040", unidade(c2, "00002", "00030", {{"MATRICULA", "3"}}));
    // Every payment carries the same gratificação, other remuneração, contribution and IRRF
    // amounts; only matricula, type, base and discount vary. Each of these fixed amounts has a
    // fourth decimal that rounding to cents drops, so adding before rounding would give other
    // totals.
    const auto pagamento = [&](const QString &cnpj, const QString &ug, const QString &uo, const char *m,
                               int tipo, const char *base, const char *desc) {
        b.inserir("ECONTAS_041", unidade(cnpj, ug, uo,
                                         {{"MATRICULA", m},
                                          {"TIPOPAGTO", tipo},
                                          {"REMUNBASE", base},
                                          {"TOTGRATFUNC", "10.0001"},
                                          {"TOTOUTREMU", "0.0003"},
                                          {"TOTDESC", desc},
                                          {"CONTRIBPREV", "1.1111"},
                                          {"IRRF", "0.0001"}}));
    };
    // Matricula 1 is paid twice, with TIPOPAGTO 1 and 2, so UO 00010 has three payments, two of
    // them of type 1. The 3000.9999 under UO 00030 rounds up to 3001.00.
    pagamento(c1, "00001", "00010", "1", 1, "1000.1234", "100.5");
    pagamento(c1, "00001", "00010", "1", 2, "500.0001", "0");
    pagamento(c1, "00001", "00010", "2", 1, "2000", "200.25");
    pagamento(c2, "00002", "00030", "3", 1, "3000.9999", "300");
    // The diárias sit under UO 00020, with a matricula that has no 040 row. Both rows count, so UO
    // 00020 has two diárias worth 200.01.
    b.inserir("ECONTAS_042", unidade(c1, "00001", "00020", {{"MATRICULA", "9"}, {"VALOR", "150.5050"}}));
    b.inserir("ECONTAS_042", unidade(c1, "00001", "00020", {{"MATRICULA", "9"}, {"VALOR", "49.4950"}}));
    // These are four rows for one payee. The 99 and the null TIPOGRAT are there to be left out, so
    // 043 counts two for UO 00010 rather than four.
    for (const QVariant &tipograt : {QVariant(0), QVariant(1), QVariant(99), QVariant()})
        b.inserir("ECONTAS_043", unidade(c1, "00001", "00010", {{"MATRICULA", "1"}, {"TIPOGRAT", tipograt}}));
}

// Totals compare as whole ten-thousandths of a real, so R$ 3500,12 is 35001200 and no
// floating-point equality enters.
qint64 dm(Dinheiro d)
{
    return d.dezMilesimos();
}

// The report laid out as it is drawn: on the PDF writer's page, which lives as long as the layout.
struct RelatorioDiagramado {
    // Declared first so that it is constructed before escritor, which is given its address, and
    // destroyed after it.
    QBuffer buffer;
    QPdfWriter escritor{&buffer};
    QTextDocument texto;
    explicit RelatorioDiagramado(const DocumentoResumo &documento)
    {
        // Opened for writing before the writer is set up. Its bytes are never read here; only the
        // layout is checked.
        buffer.open(QIODevice::WriteOnly);
        // The pages are set up before the layout so that DiagramarResumo lays the text out on
        // escritor as configured for this competence.
        ConfigurarPaginasDoResumo(escritor, documento.competencia);
        DiagramarResumo(texto, HtmlResumo(documento), escritor);
    }
};

} // namespace

// QTest runs each private slot as a test. A slot ending in _data fills a table of rows, which the
// slot of the same name without the suffix reads one row at a time with QFETCH.
class TesteResumo : public QObject {
    Q_OBJECT
private slots:
    void totaisIguaisASomaDasLinhasDeTrabalho();
    void csvComoAsPlanilhasAbrem();
    void dinheiroComoOServidorLe_data();
    void dinheiroComoOServidorLe();
    void manifestoNomeiaCadaArquivoDiferente_data();
    void manifestoNomeiaCadaArquivoDiferente();
    void relatorioNaoParteAsDescricoesDeUmGrandeMunicipio();
    void relatorioRepeteOsCabecalhosEmCadaPagina();
    void relatorioMostraAsPrimeirasLinhasDeCadaLista();
    void agrupaComoOBancoEmTodaColacao_data();
    void agrupaComoOBancoEmTodaColacao();
};

void TesteResumo::totaisIguaisASomaDasLinhasDeTrabalho()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencher(banco);
    const ResumoCompetencia r = CalcularResumo(Competencia);

    // Builds one key per summary line. The expected order puts each UG's own line, with an empty
    // UO, before its budget units, and the UGs in code order.
    QStringList chaves;
    for (const LinhaResumo &l : r.linhas)
        chaves << l.ug + '/' + l.uo + '/' + l.descricao;
    QCOMPARE(chaves, QStringList({"00001//PREFEITURA", "00001/00010/EDUCAÇÃO; CULTURA", "00001/00020/SAÚDE",
                                  "00002//CAMARA", "00002/00030/LEGISLATIVO"}));
    // Index 1 is UO 00010, by the order just checked. registros holds one count per table, from
    // 010 to 043 in that order; 010 rows have no UO, hence the leading 0.
    const TotaisResumo &uo10 = r.linhas[1].totais;
    QCOMPARE(uo10.registros, (std::array<qint64, 7>{0, 1, 1, 2, 3, 0, 2})); // 043: TIPOGRAT 0 and 1 only
    // Type 1 is counted twice, for matriculas 1 and 2, and type 2 once, for matricula 1's second
    // payment.
    QCOMPARE(uo10.pagamentosPorTipo, (QMap<int, qint64>{{1, 2}, {2, 1}}));
    // Each record's amount in cents as the file carries it, then added up: 1000.1234 + 500.0001 + 2000
    // is 3500.12; three times 10.0001 is 30.00; 150.5050 + 49.4950 is 150.51 + 49.50.
    QCOMPARE(dm(uo10.remuneracaoBase), 35001200LL);
    QCOMPARE(dm(uo10.gratificacoes), 300000LL);
    // 0.0003 rounds to 0.00 on each of the three rows, so the total is zero rather than 0.0009.
    QCOMPARE(dm(uo10.outrasRemuneracoes), 0LL);
    // 100.5 + 0 + 200.25 is 300.75.
    QCOMPARE(dm(uo10.descontos), 3007500LL);
    // Three times 1.1111 cut to 1.11 is 3.33, or 33300; adding before rounding would give 33333.
    QCOMPARE(dm(uo10.contribuicaoPrevidenciaria), 33300LL);
    QCOMPARE(dm(uo10.irrf), 0LL);
    const TotaisResumo &uo20 = r.linhas[2].totais;
    QCOMPARE(uo20.diarias, 2);
    QCOMPARE(dm(uo20.valorDiarias), 2000100LL);

    // The UG line adds its own 010 row to the counts of both its UOs. So 020 counts 2, and 042
    // counts UO 00020's two diárias.
    const TotaisResumo &ug1 = r.linhas[0].totais;
    QCOMPARE(ug1.registros, (std::array<qint64, 7>{1, 2, 1, 2, 3, 2, 2}));
    QCOMPARE(dm(ug1.remuneracaoBase), 35001200LL);
    QCOMPARE(dm(ug1.valorDiarias), 2000100LL);
    // 010 counts two because the 022020 row is left out. 041 counts four, taking in the payment
    // under UO 00030.
    QCOMPARE(r.geral.registros, (std::array<qint64, 7>{2, 3, 1, 3, 4, 2, 2}));
    // 3500.12 from UO 00010 plus 3000.9999 rounded to 3001.00 is 6501.12.
    QCOMPARE(dm(r.geral.remuneracaoBase), 65011200LL);
    QCOMPARE(dm(r.geral.descontos), 6007500LL);
    QCOMPARE(r.geral.pagamentosPorTipo, (QMap<int, qint64>{{1, 3}, {2, 1}}));
}

void TesteResumo::csvComoAsPlanilhasAbrem()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencher(banco);
    const QByteArray csv = ConteudoCsvResumo(CalcularResumo(Competencia));

    // The file opens with the three-byte UTF-8 byte order mark, which mid(3) drops before the text
    // is split on CR LF.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList linhas = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(linhas.first(),
             QStringLiteral(
                 "UG;UO;Descrição;Registros 010;Registros 020;Registros 030;Registros 040;Registros 041;"
                 "Registros 042;Registros 043;Servidores;Pagamentos;Remuneração base;Gratificações;"
                 "Outras remunerações;Descontos;Contribuição previdenciária;IRRF;Diárias;"
                 "Valor das diárias"));
    QCOMPARE(linhas.size(),
             1 + 5 + 1 + 1); // header, five units, the total, the empty text after the last CR LF
    QCOMPARE(linhas.last(), QString());
    // Fields are separated by semicolons, and amounts use a decimal comma with no thousands
    // separator, the form FormatarDecimalPlanilha gives. 3500,12 and 200,01 are the UG totals
    // checked in the previous test.
    QCOMPARE(linhas[1],
             QStringLiteral("00001;;PREFEITURA;1;2;1;2;3;2;2;2;3;3500,12;30,00;0,00;300,75;3,33;0,00;2;"
                            "200,01"));
    // A description holding the separator goes inside double quotes, so the spreadsheet keeps it
    // as one field.
    QVERIFY(linhas[2].startsWith(QStringLiteral("00001;00010;\"EDUCAÇÃO; CULTURA\";0;1;1;2;3;0;2;")));
    // The total line leaves UG and UO empty and puts the competence in the description column,
    // followed by the overall counts.
    QVERIFY(linhas[6].startsWith(QStringLiteral(";;Total da competência 012020;2;3;1;3;4;2;2;")));
}

void TesteResumo::dinheiroComoOServidorLe_data()
{
    QTest::addColumn<qint64>("dezMilesimos");
    QTest::addColumn<QString>("reais");
    QTest::addColumn<QString>("planilha");
    QTest::newRow("zero") << 0LL << "R$ 0,00"
                          << "0,00";
    QTest::newRow("centavos") << 5600LL << "R$ 0,56"
                              << "0,56";
    // The spreadsheet column drops the thousands dots that the R$ column shows.
    QTest::newRow("milhar") << 12345600LL << "R$ 1.234,56"
                            << "1234,56";
    // Two decimals, rounded as the export rounds: halves away from zero.
    QTest::newRow("milhões e décimos de milésimo") << 12345678912LL << "R$ 1.234.567,89"
                                                   << "1234567,89";
    // 1234.565 sits exactly halfway and goes up to 1234,57.
    QTest::newRow("meio centavo") << 12345650LL << "R$ 1.234,57"
                                  << "1234,57";
    QTest::newRow("negativo") << -10000000LL << "R$ -1.000,00"
                              << "-1000,00";
    // -0.005 is also exactly halfway and goes away from zero, to -0,01.
    QTest::newRow("meio centavo negativo") << -50LL << "R$ -0,01"
                                           << "-0,01";
    // -0.0049 rounds to zero and is shown without a minus sign in both forms.
    QTest::newRow("menos de meio centavo negativo") << -49LL << "R$ 0,00"
                                                    << "0,00";
}

void TesteResumo::dinheiroComoOServidorLe()
{
    QFETCH(qint64, dezMilesimos);
    QFETCH(QString, reais);
    QFETCH(QString, planilha);
    // Both formatters take the same amount, so a row's two columns must agree on the rounding.
    QCOMPARE(FormatarReais(Dinheiro::deDezMilesimos(dezMilesimos)), reais);
    QCOMPARE(FormatarDecimalPlanilha(Dinheiro::deDezMilesimos(dezMilesimos)), planilha);
}

void TesteResumo::manifestoNomeiaCadaArquivoDiferente_data()
{
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<bool>("pastaRelativa"); // the base folder given relative to the working folder
    QTest::addColumn<QList<ProblemaManifesto>>("esperado");
    const QString txt = QStringLiteral("UG (0001)/ECONTAS-UG (0001).TXT");
    // An empty change leaves the files exactly as written.
    QTest::newRow("nada mudou") << "" << false << QList<ProblemaManifesto>{};
    QTest::newRow("pasta relativa") << "" << true << QList<ProblemaManifesto>{};
    QTest::newRow("um byte alterado")
        << "alterar" << false << QList<ProblemaManifesto>{{ProblemaManifesto::Alterado, txt}};
    QTest::newRow("um byte alterado, pasta relativa")
        << "alterar" << true << QList<ProblemaManifesto>{{ProblemaManifesto::Alterado, txt}};
    QTest::newRow("arquivo apagado") << "apagar" << false
                                     << QList<ProblemaManifesto>{{ProblemaManifesto::Ausente, txt}};
    // The copy is not in the manifest and is reported under its name relative to the base folder.
    QTest::newRow("arquivo a mais") << "acrescentar" << false
                                    << QList<ProblemaManifesto>{
                                           {ProblemaManifesto::Extra, "UG (0001)/copia.TXT"}};
}

void TesteResumo::manifestoNomeiaCadaArquivoDiferente()
{
    QFETCH(QString, mudanca);
    QFETCH(bool, pastaRelativa);
    QFETCH(QList<ProblemaManifesto>, esperado);
    QTemporaryDir temporaria;
    // Creates envio and its UG subfolder inside the temporary folder; the files below are written
    // straight into them.
    QVERIFY(QDir(temporaria.path()).mkpath(QStringLiteral("envio/UG (0001)")));
    const QString anterior = QDir::currentPath();
    // The guard puts the previous working folder back on every exit, including the early return of
    // a failed QVERIFY. Without it, later tests would run inside a removed temporary folder.
    const auto voltar = qScopeGuard([&] { QDir::setCurrent(anterior); });
    QDir::setCurrent(temporaria.path());
    // With pastaRelativa, "envio" resolves against the working folder, which was just set to the
    // temporary one, so both forms name the same folder.
    const QDir pasta(pastaRelativa ? QStringLiteral("envio") : temporaria.filePath(QStringLiteral("envio")));
    const QString txt = pasta.filePath(QStringLiteral("UG (0001)/ECONTAS-UG (0001).TXT"));
    const QString csv = pasta.filePath(QStringLiteral("RESUMO-012020.csv"));
    for (const QString &f : {txt, csv}) {
        QFile arquivo(f);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // Both files get identical bytes, yet the manifest must list each under its own name.
        arquivo.write("000000000001 linha\r\n999*\r\n");
    }
    // The manifest is written for these two files only.
    GravarManifesto(pasta.path(), {txt, csv});
    QFile manifesto(pasta.filePath(NomeManifesto));
    QVERIFY(manifesto.open(QIODevice::ReadOnly));
    const QByteArray linhas = manifesto.readAll();
    // Each entry follows two spaces and is named relative to the base folder, whether pasta was
    // given as absolute or relative.
    QVERIFY(linhas.contains("  RESUMO-012020.csv\n"));
    QVERIFY(linhas.contains("  UG (0001)/ECONTAS-UG (0001).TXT\n"));

    if (mudanca == QLatin1String("alterar")) {
        QFile f(txt);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Offset 5 falls within the leading zeros, so one '0' becomes '9' and the size stays the
        // same. Only the content tells the changed file apart.
        f.seek(5);
        f.write("9");
    } else if (mudanca == QLatin1String("apagar")) {
        QVERIFY(QFile::remove(txt));
    } else if (mudanca == QLatin1String("acrescentar")) {
        QVERIFY(QFile::copy(txt, pasta.filePath(QStringLiteral("UG (0001)/copia.TXT"))));
    }
    // An unchanged folder yields an empty list. Otherwise there is one problem per file, with its
    // kind and its relative name.
    QCOMPARE(VerificarManifesto(pasta.path()), esperado);
}

// Totals of a municipality of 50,000 staff: nine-digit amounts, five-digit counts. The report's unit
// table must still give each description the width of its longest word, or the clerk reads
// "SE/CR/ET/AR/IA" down the column.
void TesteResumo::relatorioNaoParteAsDescricoesDeUmGrandeMunicipio()
{
    DocumentoResumo documento;
    documento.competencia = Competencia;
    const QStringList descricoes = {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DAS PALMEIRAS"),
                                    QStringLiteral("SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"),
                                    QStringLiteral("FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL")};
    for (int i = 0; i < descricoes.size(); ++i) {
        LinhaResumo linha;
        linha.ug = QStringLiteral("00101");
        // The first line stands for the UG itself and has no UO; the others get UOs 01001 and
        // 02001.
        linha.uo = i == 0 ? QString() : QStringLiteral("0%1001").arg(i);
        linha.descricao = descricoes[i];
        // The counts run to five and six digits, so the count columns claim real width from the
        // description column.
        linha.totais.registros = {1, 4, 37, 46512, 46512, 466, 232706};
        for (Dinheiro *valor :
             {&linha.totais.remuneracaoBase, &linha.totais.gratificacoes, &linha.totais.outrasRemuneracoes,
              &linha.totais.descontos, &linha.totais.contribuicaoPrevidenciaria, &linha.totais.irrf})
            *valor = Dinheiro::deDezMilesimos(1234567890123LL);
        linha.totais.diarias = 466;
        // 2077500000 ten-thousandths is R$ 207.750,00.
        linha.totais.valorDiarias = Dinheiro::deDezMilesimos(2077500000LL);
        documento.resumo.linhas << linha;
        // somar accumulates each line, so the total row holds three times each line's values.
        documento.resumo.geral.somar(linha.totais);
    }
    const RelatorioDiagramado relatorio(documento);
    const QTextDocument &texto = relatorio.texto;
    int vistas = 0;
    for (QTextBlock bloco = texto.begin(); bloco.isValid(); bloco = bloco.next()) {
        if (!descricoes.contains(bloco.text()))
            continue;
        ++vistas;
        const QTextLayout *layout = bloco.layout();
        // Each wrapped line after the first must start just after a space, so breaks fall between
        // words. Splitting SECRETARIA after SE would leave C just before the second line's start.
        for (int i = 1; i < layout->lineCount(); ++i)
            QVERIFY2(bloco.text().at(layout->lineAt(i).textStart() - 1) == QLatin1Char(' '),
                     qPrintable(bloco.text() + QStringLiteral(" partida na linha %1").arg(i)));
    }
    // Each description must be found, so the check cannot pass by matching no block at all.
    QCOMPARE(vistas, descricoes.size());
}

// A report of several pages repeats each table's column headers at the top of every page it goes on to.
void TesteResumo::relatorioRepeteOsCabecalhosEmCadaPagina()
{
    DocumentoResumo documento;
    documento.competencia = Competencia;
    // 300 differences, one table row each, are enough to run past two pages.
    for (int i = 0; i < 300; ++i) {
        DiferencaServidor d;
        // Matriculas are zero-padded to six digits; 7 becomes 000007.
        d.matricula = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        d.nome = QStringLiteral("SERVIDOR %1").arg(i);
        d.proventosFolha = Dinheiro::deDezMilesimos(10000000);
        d.motivos << QStringLiteral("lotação não enviada ao tribunal");
        documento.reconciliacao.diferencas << d;
    }
    const RelatorioDiagramado relatorio(documento);
    const QTextDocument &texto = relatorio.texto;
    QVERIFY(texto.pageCount() > 2);
    int tabelas = 0;
    // Only top-level frames are searched. Exactly two of them are tables, and each must mark one
    // header row, which Qt's layout repeats at the top of every page the table crosses.
    for (QTextFrame *quadro : texto.rootFrame()->childFrames())
        if (auto *tabela = qobject_cast<QTextTable *>(quadro)) {
            ++tabelas;
            QCOMPARE(tabela->format().headerRowCount(), 1);
        }
    QCOMPARE(tabelas, 2);

    // Drawing it counts its pages on the status line, one by one up to the last.
    OperadorTeste operador;
    QStringList statuses;
    QObject::connect(&operador.progresso(), &TProgresso::statusMudou,
                     [&statuses](const QString &s) { statuses << s; });
    // Drawing emits one status per page. That count is compared with the pages of
    // RelatorioDiagramado's layout, so drawing must paginate as that layout does.
    QVERIFY(!PdfResumo(documento).isEmpty());
    const int paginas = texto.pageCount();
    QCOMPARE(statuses.size(), paginas);
    QCOMPARE(statuses.first(), StatusPaginaDoResumo(1, paginas));
    // The last status is spelled out in full, which pins its wording as well as its numbers.
    QCOMPARE(statuses.last(), QStringLiteral("Gravando o resumo em PDF: página %1 de %1").arg(paginas));
}

// However many differences and findings there are, the report lays out a hundred of each list, the
// unexplained and largest differences first, and says how many more there are and where they are.
void TesteResumo::relatorioMostraAsPrimeirasLinhasDeCadaLista()
{
    DocumentoResumo documento;
    documento.competencia = Competencia;
    for (int i = 0; i < 250; ++i) {
        DiferencaServidor d;
        d.matricula = QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
        // Matricula i earns i + 1 reais, so M00249 is the largest and ordering by amount is
        // ordering by index.
        d.proventosFolha = Dinheiro::deDezMilesimos(10000 * (i + 1));
        // i is 7, 57, 107, 157 or 207, giving five differences without explanation.
        if (i % 50 == 7)
            d.proventosSemExplicacao = Dinheiro::deDezMilesimos(10000);
        documento.reconciliacao.diferencas << d;
    }
    ResultadoConferencia conferencia;
    conferencia.competencia = Competencia;
    for (int i = 0; i < 150; ++i)
        conferencia.achados << Achado{.grupo = "CPF",
                                      .chave = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'))};
    for (int i = 0; i < 20; ++i)
        conferencia.achados << Achado{.grupo = "PIS",
                                      .chave = QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))};
    documento.conferencia = conferencia;
    const QString html = HtmlResumo(documento);
    // Counts only the cells whose whole text is the prefix followed by five digits, so just that
    // list's rows are counted.
    const auto linhas = [&](const QString &prefixo) {
        return int(html.count(QRegularExpression(QStringLiteral("<td>%1\\d{5}</td>").arg(prefixo))));
    };
    QCOMPARE(linhas("M"), 100);
    // The five unexplained ones, then the largest of the others.
    for (const QString &primeira : {"M00007", "M00057", "M00249", "M00153"})
        QVERIFY2(html.contains("<td>" + primeira + "</td>"), qPrintable(primeira));
    // After the five unexplained ones, 95 places remain for the 245 others, taken from the largest
    // down. These are 249 to 208, 206 to 158 and 156 to 153, skipping 207 and 157; M00152 is the
    // first left out.
    QVERIFY(!html.contains("<td>M00152</td>"));
    // 250 differences less the 100 shown.
    QVERIFY(html.contains("mais 150 com diferença não estão neste relatório"));
    QVERIFY(html.contains("Servidores com diferença: 250; sem explicação: 5"));
    // 150 CPF findings: 100 are laid out and the other 50 are pointed to the competence's
    // spreadsheet.
    QCOMPARE(linhas("C"), 100);
    QVERIFY(
        html.contains("CPF: mais 50 achados deste grupo; a lista completa está em CONFERENCIA-012020.csv."));
    // Twenty PIS findings fit under the hundred, so all appear and no note about more is written.
    QCOMPARE(linhas("P"), 20);
    QVERIFY(!html.contains("PIS: mais"));
}

void TesteResumo::agrupaComoOBancoEmTodaColacao_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<bool>("agrupa");
    QTest::newRow("dígitos e maiúsculas") << QStringList{"002", "001", "A1"} << true;
    QTest::newRow("minúsculas sem par") << QStringList{"m01", "002", "b2"} << true;
    QTest::newRow("acento sem par, depois dos dígitos") << QStringList{"É1", "01"} << true;
    // A binary collation puts É after F, so its order disagrees with one that sorts É beside E.
    QTest::newRow("acento que uma colação binária põe depois") << QStringList{"É1", "F2"} << false;
    // These are equal under a case-insensitive collation but distinct under a binary one, so
    // whether they form one group depends on the collation.
    QTest::newRow("a mesma sem caixa") << QStringList{"m01", "M01"} << false;
    QTest::newRow("a mesma sem acento") << QStringList{"É1", "E1"} << false;
    // Binary order puts B before a, while a case-blind order puts a before B.
    QTest::newRow("outra ordem numa colação binária") << QStringList{"a1", "B1"} << false;
    QTest::newRow("branco final") << QStringList{"A1 ", "A2"} << false;
    QTest::newRow("sinal") << QStringList{"0-1", "002"} << false;
}

// The export's rows are grouped here only where every collation would group and order them alike.
void TesteResumo::agrupaComoOBancoEmTodaColacao()
{
    QFETCH(QStringList, codigos);
    QFETCH(bool, agrupa);
    OperadorTeste operador;
    BancoTeste banco;
    QStringList partes;
    // Each code becomes a one-row SELECT from RDB$DATABASE, Firebird's single-row system table.
    // UNION ALL joins them, duplicates included, into one VARCHAR(8) column named MATRICULA.
    for (const QString &codigo : codigos)
        partes
            << QStringLiteral("SELECT CAST('%1' AS VARCHAR(8)) AS MATRICULA FROM RDB$DATABASE").arg(codigo);
    const RowSet tabela = RowSet::abrir(partes.join(QStringLiteral(" UNION ALL ")));
    QCOMPARE(AgrupaComoOBanco(tabela, {QStringLiteral("MATRICULA")}), agrupa);
}

QTEST_MAIN(TesteResumo)
#include "test_resumo.moc"
