// The batch command's output on the sample: the text of the report verbs as it always was, the same
// content as one JSON document with --json, the live progress line only on a terminal and without
// --silencioso, each step with its time under --detalhes, and the usage text with --ajuda.
#include "fixtures/lib/GeradorAmostra.h"
#include "support/LoteTeste.h"
#include "support/OperadorTeste.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the whole file as UTF-8; if the file cannot be opened, the result is empty.
QString conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Turns an ISO yyyy-MM-dd value into the dd/MM/yyyy form the meses text prints. A null or
// unparsable value gives an empty string, because an invalid QDate formats to empty.
QString dataDoControle(const QJsonValue &iso)
{
    return QDate::fromString(iso.toString(), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
}

// The text each verb prints, rebuilt from its JSON document: the messages first, then the results.
QStringList textoDoJson(const QString &verbo, const QJsonObject &d)
{
    QStringList linhas;
    // One message may span several lines, so each is split to line up with the text's lines.
    for (const QJsonValue &m : d[QStringLiteral("mensagens")].toArray())
        linhas << m.toString().split(QLatin1Char('\n'));
    if (verbo == QLatin1String("meses")) {
        // One tab-separated line per month: legenda, geral, cnpj, the critique, generation and
        // export dates, then the competence, in the text's column order.
        for (const QJsonValue &v : d["meses"].toArray()) {
            const QJsonObject m = v.toObject();
            linhas << QStringList{m["legenda"].toString(),
                                  m["geral"].toString(),
                                  m["cnpj"].toString(),
                                  dataDoControle(m["dataCriticas"]),
                                  dataDoControle(m["dataGeracao"]),
                                  dataDoControle(m["dataExportacao"]),
                                  m["competencia"].toString()}
                          .join('\t');
        }
    } else if (verbo == QLatin1String("criticas")) {
        // Per group: header, subtitle, its item lines, then a total built from the quantity field.
        for (const QJsonValue &v : d["grupos"].toArray()) {
            const QJsonObject g = v.toObject();
            linhas << g["cabecalho"].toString() << g["subtitulo"].toString();
            for (const QJsonValue &l : g["linhas"].toArray())
                linhas << l.toString();
            linhas << QStringLiteral("Total de itens: %1").arg(g["quantidade"].toInt());
        }
    } else if (verbo == QLatin1String("complementares")) {
        // Header and subtitle, one line per supplementary payroll with [X] when it is marked and [
        // ] when not, then the footer.
        linhas << d["cabecalho"].toString() << d["subtitulo"].toString();
        for (const QJsonValue &v : d["folhas"].toArray()) {
            const QJsonObject f = v.toObject();
            linhas << QStringLiteral("[%1] %2 (%3)")
                          .arg(f["marcada"].toBool() ? "X" : " ", f["texto"].toString(),
                               f["competencia"].toString());
        }
        linhas << d["rodape"].toString();
    } else if (verbo == QLatin1String("unidades")) {
        // Each row is an array of cell strings joined by tabs; the status line follows.
        for (const QJsonValue &v : d["linhas"].toArray())
            linhas << v.toVariant().toStringList().join('\t');
        linhas << d["status"].toString();
    } else if (verbo == QLatin1String("verificar")) {
        // A correct file gives one line, worded for the manifest when its name ends in SHA256SUMS.
        // Each problem follows, with "linha N" only when the line number is above zero.
        for (const QJsonValue &v : d["arquivos"].toArray()) {
            const QJsonObject a = v.toObject();
            const QString arquivo = a["arquivo"].toString();
            if (a["correto"].toBool())
                linhas << arquivo + (arquivo.endsWith("SHA256SUMS") ? ": todos os arquivos conferem"
                                                                    : ": estrutura correta");
            for (const QJsonValue &p : a["problemas"].toArray()) {
                const QJsonObject o = p.toObject();
                const int linha = o["linha"].toInt();
                linhas << (linha > 0 ? QStringLiteral("%1: linha %2: %3")
                                           .arg(o["arquivo"].toString())
                                           .arg(linha)
                                           .arg(o["texto"].toString())
                                     : QStringLiteral("%1: %2").arg(o["arquivo"].toString(),
                                                                    o["texto"].toString()));
            }
        }
    } else if (verbo == QLatin1String("resumo") && d.contains("resumo")) {
        // Only when the document has a resumo key: summary lines, a blank line, then the
        // reconciliation. Without that key only the messages remain, which is what the row for a
        // competence outside the control relies on.
        linhas << d["resumo"].toVariant().toStringList() << QString()
               << d["reconciliacao"].toVariant().toStringList();
    }
    return linhas;
}

// A run on a pseudo-terminal or through pipes, as one text.
ExecucaoLote executar(bool terminal, const QStringList &argumentos)
{
    // On a terminal both streams already arrive as one text. Through pipes, stdout and then stderr
    // are joined into saidaPadrao to match, and stderr is also kept apart.
    if (terminal)
        return ExecutarLoteNumTerminal(argumentos);
    const ExecucaoLote e = ExecutarLote(argumentos);
    return {e.saida, e.saidaPadrao + e.erros, e.erros};
}

// A carriage return followed by the ANSI erase-to-end-of-line sequence, which redraws the progress
// line in place; its presence shows that progress was drawn.
const QString LinhaDeProgresso = QStringLiteral("\r\033[K");

} // namespace

// QtTest runs initTestCase before the data-driven slots, so the databases, the export folder and
// the broken file exist before any row runs.
class TesteLoteSaida : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void textoComoAntes_data();
    void textoComoAntes();
    void jsonComOMesmoConteudo_data();
    void jsonComOMesmoConteudo();
    void progressoSoNoTerminal_data();
    void progressoSoNoTerminal();
    void silenciosoSoOsErros_data();
    void silenciosoSoOsErros();
    void ajudaNaSaidaPadrao_data();
    void ajudaNaSaidaPadrao();

private:
    // Database, year and operator placed before each verb.
    QStringList base(const QString &banco) const { return {banco, "2024", "operador"}; }

    OperadorTeste m_operador;
    QTemporaryDir m_pasta;
    QString m_intacto;   // the sample as created
    QString m_exportado; // February critiqued, generated and exported; a broken submission file beside
    // Folder where the exported copy's February submission was written.
    QString m_envio;
    // Hand-written submission file whose content verificar must report as wrong.
    QString m_quebrado;
};

// Uses the default sample. The exported copy then runs critiques, generation and export of
// February, and each step must end with status 0.
void TesteLoteSaida::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    m_intacto = m_pasta.filePath("intacto.fdb");
    CriarBancoAmostra(m_intacto, ParametrosAmostra());
    m_exportado = m_pasta.filePath("exportado.fdb");
    QVERIFY(QFile::copy(m_intacto, m_exportado));
    m_envio = m_pasta.filePath("envio");
    for (const QStringList &passo :
         {QStringList{"criticas", "022024", "--sim"}, QStringList{"gerar", "022024", "--sim"},
          QStringList{"exportar", "022024", m_envio}})
        QCOMPARE(ExecutarLote(base(m_exportado) + passo).saida, 0);
    m_quebrado = m_pasta.filePath("ECONTAS-QUEBRADO.TXT");
    QFile f(m_quebrado);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two lines, the first ending in CRLF and the second in LF only, so verificar has problems to
    // list.
    f.write("000 curto\r\n040 sem estrela\n");
}

void TesteLoteSaida::textoComoAntes_data()
{
    // Each row gives the verb's arguments, the stored file its stdout must equal, and the expected
    // status; March's critiques end with 3.
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("status");
    QTest::newRow("meses") << QStringList{"meses"} << "meses.txt" << 0;
    QTest::newRow("críticas de março") << QStringList{"criticas", "032024"} << "criticas.txt" << 3;
    QTest::newRow("complementares") << QStringList{"complementares", "022024"} << "complementares.txt" << 0;
    QTest::newRow("gestoras") << QStringList{"unidades", "032024", "gestoras"} << "unidades_gestoras.txt"
                              << 0;
    QTest::newRow("orçamentárias") << QStringList{"unidades", "032024", "orcamentarias"}
                                   << "unidades_orcamentarias.txt" << 0;
}

// The outputs were taken from the command before it learned its new options.
void TesteLoteSaida::textoComoAntes()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, arquivo);
    QFETCH(int, status);
    // Runs on the untouched sample, so the output does not depend on what the other tests did to
    // the exported copy.
    const ExecucaoLote lote = ExecutarLote(base(m_intacto) + argumentos);
    QCOMPARE(lote.saida, status);
    // ECONTAS_SOURCE_DIR locates the stored outputs in the source tree. The match is exact, and
    // stderr must stay empty.
    QCOMPARE(lote.saidaPadrao,
             conteudo(QStringLiteral(ECONTAS_SOURCE_DIR "/tests/dados/lote_marco/") + arquivo));
    QCOMPARE(lote.erros, QString());
}

void TesteLoteSaida::jsonComOMesmoConteudo_data()
{
    // The exportado column picks the copy with February processed, which meses needs for its dates
    // and resumo for its summary.
    QTest::addColumn<bool>("exportado");
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("meses com datas") << true << QStringList{"meses"};
    QTest::newRow("críticas de março") << false << QStringList{"criticas", "032024"};
    QTest::newRow("críticas de março, sim") << false << QStringList{"criticas", "032024", "--sim"};
    QTest::newRow("complementares") << false << QStringList{"complementares", "022024"};
    QTest::newRow("gestoras") << false << QStringList{"unidades", "032024", "gestoras"};
    QTest::newRow("orçamentárias") << false << QStringList{"unidades", "032024", "orcamentarias"};
    QTest::newRow("resumo") << true << QStringList{"resumo", "022024"};
    QTest::newRow("verificar pasta e arquivo quebrado")
        << false << QStringList{"verificar", m_envio, m_quebrado};
    QTest::newRow("competência fora do controle") << false << QStringList{"resumo", "032024"};
}

void TesteLoteSaida::jsonComOMesmoConteudo()
{
    QFETCH(bool, exportado);
    QFETCH(QStringList, argumentos);
    const QStringList linha = base(exportado ? m_exportado : m_intacto) + argumentos;
    const ExecucaoLote texto = ExecutarLote(linha);
    const ExecucaoLote json = ExecutarLote(linha + QStringList{"--json"});
    // --json changes only stdout: status and stderr must match the text run.
    QCOMPARE(json.saida, texto.saida);
    QCOMPARE(json.erros, texto.erros);
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(json.saidaPadrao.toUtf8(), &erro);
    QVERIFY2(erro.error == QJsonParseError::NoError, qPrintable(erro.errorString()));
    // The document names its verb, which must be the first argument given.
    QCOMPARE(documento.object()["verbo"].toString(), argumentos[0]);
    QStringList esperado = texto.saidaPadrao.split('\n');
    esperado.removeLast(); // the text ends with a line break
    // Rebuilding the text from the JSON must give the text run's lines exactly, in order.
    QCOMPARE(textoDoJson(argumentos[0], documento.object()), esperado);
}

void TesteLoteSaida::progressoSoNoTerminal_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<bool>("progresso");
    QTest::addColumn<bool>("etapas");
    QTest::addColumn<bool>("mensagens");
    // A plain run shows progress only on a terminal. --detalhes trades it for timed step lines,
    // and --silencioso removes all output.
    QTest::newRow("terminal") << true << QString() << true << false << true;
    QTest::newRow("terminal, silencioso") << true << "--silencioso" << false << false << false;
    QTest::newRow("terminal, detalhes") << true << "--detalhes" << false << true << true;
    QTest::newRow("pipe") << false << QString() << false << false << true;
    QTest::newRow("pipe, silencioso") << false << "--silencioso" << false << false << false;
    QTest::newRow("pipe, detalhes") << false << "--detalhes" << false << true << true;
}

// A generation of February, done again (the confirmation answered with --sim) on the exported copy.
void TesteLoteSaida::progressoSoNoTerminal()
{
    QFETCH(bool, terminal);
    QFETCH(QString, opcao);
    QFETCH(bool, progresso);
    QFETCH(bool, etapas);
    QFETCH(bool, mensagens);
    // --sim answers the regeneration question, since February is already generated on this copy.
    QStringList argumentos = base(m_exportado) + QStringList{"gerar", "022024", "--sim"};
    if (!opcao.isEmpty())
        argumentos << opcao;
    const ExecucaoLote lote = executar(terminal, argumentos);
    QCOMPARE(lote.saida, 0);
    const QString saida = lote.saidaPadrao;
    // With progress expected, the drawn lines must look like the step name, a 20-character bar of
    // # and -, a percentage and an elapsed time.
    QCOMPARE(saida.contains(LinhaDeProgresso), progresso);
    if (progresso) {
        // The line is drawn at most ten times a second, so which steps' lines a short run shows
        // depends on the machine's speed (a fast one draws no record's); their form does not.
        QVERIFY2(saida.contains(QRegularExpression("\\r\\x1b\\[KGeração do Econtas - [^\\[\\r]* "
                                                   "\\[[#-]{20}\\] +\\d+% \\d+:\\d\\d")),
                 qPrintable(saida));
        // The line ends before the success message, and at the end of the run.
        QVERIFY2(
            saida.contains(QRegularExpression("\\d:\\d\\d[^\\r\\n]*\\r\\nGeração concluída com sucesso!")),
            qPrintable(saida));
    }
    // A --detalhes step line: the elapsed seconds in brackets with a comma and three decimals,
    // here for the 041 record file, which must appear once.
    const QRegularExpression etapa("^\\[\\d+,\\d{3} s\\] Geração do Econtas - arquivo 041.*$",
                                   QRegularExpression::MultilineOption);
    QCOMPARE(saida.count(etapa), etapas ? 1 : 0);
    QCOMPARE(saida.contains("Geração concluída com sucesso!"), mensagens);
    // Through a pipe, saidaPadrao also holds stderr, so an empty result here means nothing was
    // written to either stream.
    if (!mensagens)
        QCOMPARE(saida, QString());
}

void TesteLoteSaida::silenciosoSoOsErros_data()
{
    QTest::addColumn<QStringList>("argumentos");
    // Each row is a run that prints something to stdout without --silencioso.
    QTest::newRow("críticas que bloqueiam") << QStringList{"criticas", "032024"};
    QTest::newRow("resumo sem geração") << QStringList{"resumo", "032024"};
    QTest::newRow("erro de uso") << QStringList{"unidades", "032023", "gestoras"};
}

// The same run with and without --silencioso: the same status and errors, nothing on stdout.
void TesteLoteSaida::silenciosoSoOsErros()
{
    QFETCH(QStringList, argumentos);
    const ExecucaoLote texto = ExecutarLote(base(m_intacto) + argumentos);
    // The only difference between the two runs is the trailing --silencioso.
    const ExecucaoLote silencioso = ExecutarLote(base(m_intacto) + argumentos + QStringList{"--silencioso"});
    QCOMPARE(silencioso.saida, texto.saida);
    QCOMPARE(silencioso.erros, texto.erros);
    QCOMPARE(silencioso.saidaPadrao, QString());
}

void TesteLoteSaida::ajudaNaSaidaPadrao_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("--ajuda") << QStringList{"--ajuda"};
    QTest::newRow("-h") << QStringList{"-h"};
    // -h after a verb still prints the usage and exits with 0, without needing the named database,
    // which this test never creates.
    QTest::newRow("com um verbo") << QStringList{"banco.fdb", "2024", "operador", "gerar", "-h"};
}

void TesteLoteSaida::ajudaNaSaidaPadrao()
{
    QFETCH(QStringList, argumentos);
    // The usage must go to stdout, start with the command line's form, list meses with its --json
    // option, mention --silencioso, and leave stderr empty.
    const ExecucaoLote lote = ExecutarLote(argumentos);
    QCOMPARE(lote.saida, 0);
    QVERIFY(lote.saidaPadrao.startsWith("uso: TvEcontasLote <banco> <ano> <usuario> <verbo>"));
    QVERIFY(lote.saidaPadrao.contains("  meses [--json]\n"));
    QVERIFY(lote.saidaPadrao.contains("--silencioso"));
    QCOMPARE(lote.erros, QString());
}

QTEST_GUILESS_MAIN(TesteLoteSaida)
#include "test_lote_saida.moc"
