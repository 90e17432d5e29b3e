// The export of a generated competence: file contents against files written by hand from the format,
// folders and names, the only-the-selected-competence rule, replacement, failures and the stamp.
#include "common/Acao.h"
#include "common/Falha.h"
#include "common/Relogio.h"
#include "db/RowSet.h"
#include "econtas/EstadoEcontas.h"
#include "econtas/Historico.h"
#include "econtas/TabelasProprias.h"
#include "econtas/TabelasTrabalho.h"
#include "export/ComandosExportacao.h"
#include "export/ExportacaoEcontas.h"
#include "resumo/Manifesto.h"
#include "resumo/pdf/PdfResumo.h"
#include "support/BancoTeste.h"
#include "support/LoteTeste.h"
#include "support/OperadorTeste.h"

#include <QDirIterator>
#include <QtTest>

#include <sys/mount.h>

namespace {

// The competence under test, written month then year; the "022020" row in preencherGeracao is
// another competence, and the export must leave it out.
const QString Competencia = QStringLiteral("012020");
const QString CnpjPrefeitura = QStringLiteral("12345678000195");
// Expected folder name of the prefeitura's unit, a fixed literal the export must produce exactly;
// the slash in the unit's description "SÃO JOÃO/PA" appears here as a space.
const QString PastaPrefeitura = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO PA (0123456)");
// Path relative to the export folder: each unit gets a folder and, inside it, one file named
// "ECONTAS-" plus the folder's name and ".TXT".
const QString ArquivoPrefeitura =
    PastaPrefeitura + QStringLiteral("/ECONTAS-PREFEITURA MUNICIPAL DE SÃO JOÃO PA (0123456).TXT");
// The câmara's unit has a CNPJ other than the client's, yet it still gets a file, so a unit's file
// does not depend on matching the KVB003 CNPJ.
const QString ArquivoCamara =
    QStringLiteral("CAMARA MUNICIPAL (0765432)/ECONTAS-CAMARA MUNICIPAL (0765432).TXT");
// Beside the unit folders: the competence's summary and the manifest of the export.
const QStringList ArquivosExportados = {ArquivoCamara,
                                        QStringLiteral("CONFERENCIA-012020.csv"),
                                        ArquivoPrefeitura,
                                        QStringLiteral("RESUMO-012020.csv"),
                                        QStringLiteral("RESUMO-012020.pdf"),
                                        QStringLiteral("SHA256SUMS")};

// Midnight of the given day, built from local date and time.
QDateTime dia(int ano, int mes, int d)
{
    return QDateTime(QDate(ano, mes, d), QTime(0, 0));
}

// Key columns shared by the server tables (040, 041, 042, 043) for one registration in unit 00001
// and budget unit 00002 of the prefeitura.
QVariantMap chaveServidor(const QString &matricula)
{
    return {{"COMPETENCIA", Competencia},
            {"CNPJ", CnpjPrefeitura},
            {"UG", "00001"},
            {"UO", "00002"},
            {"MATRICULA", matricula}};
}

// base is taken by value, so the caller's map is untouched; QMap::insert replaces, so a key
// present in both maps takes the value from mais.
QVariantMap com(QVariantMap base, const QVariantMap &mais)
{
    for (auto it = mais.begin(); it != mais.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Two managing units of January 2020 (one without budget units) and a row of another competence.
void preencherGeracao(BancoTeste &banco)
{
    // Client row; estadoDoMes opens KVB003 as fdtblCliente.
    banco.inserir("KVB003", {{"CGC", CnpjPrefeitura}, {"CODIBGE_MUNICIPIO", "1500107"}});
    // Control row whose export stamp the tests read through carimbo; semPastaEscolhida shows it
    // starts with no export date and no user.
    banco.controle({.mesAno = Competencia, .cnpj = CnpjPrefeitura});
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", Competencia},
                                  {"CNPJ", CnpjPrefeitura},
                                  {"UG", "00001"},
                                  {"DESCRICAO", "PREFEITURA MUNICIPAL DE SÃO JOÃO/PA"},
                                  {"TIPO", "1"},
                                  {"CODTCM", "1234567"}});
    // Second managing unit, TIPO 2, with no ECONTAS_020 rows; its file is ouro_camara.txt.
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", Competencia},
                                  {"CNPJ", "98765432000110"},
                                  {"UG", "00003"},
                                  {"DESCRICAO", "CAMARA MUNICIPAL"},
                                  {"TIPO", "2"},
                                  {"CODTCM", "7654321"}});
    // Same CNPJ and UG as the prefeitura but competence "022020": nothing of it may reach any
    // exported file.
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", "022020"},
                                  {"CNPJ", CnpjPrefeitura},
                                  {"UG", "00001"},
                                  {"DESCRICAO", "OUTRA COMPETENCIA"},
                                  {"TIPO", "1"},
                                  {"CODTCM", "1234567"}});
    // A payroll database may declare a wider column than the file's field: the file keeps 60 characters.
    banco.executar("ALTER TABLE ECONTAS_020 ALTER DESCRICAO TYPE VARCHAR(80)");
    // Key of the only budget unit; the 020 and 030 rows below extend it.
    const QVariantMap uo = {
        {"COMPETENCIA", Competencia}, {"CNPJ", CnpjPrefeitura}, {"UG", "00001"}, {"UO", "00002"}};
    // The description is 70 characters: it fits the widened VARCHAR(80) column, and only its first
    // 60 may reach the file.
    banco.inserir(
        "ECONTAS_020",
        com(uo, {{"DESCRICAO", "SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA - FUNDO DE MANUTENÇÃO ABCDE"},
                 {"TIPO", "1"},
                 {"CODTCM", "12345"}}));
    // The position whose CODIGO "00010" the payment below refers to through CODCARGO.
    banco.inserir("ECONTAS_030", com(uo, {{"CODIGO", "00010"},
                                          {"DESCRICAO", "PROFESSOR"},
                                          {"TIPO", "1"},
                                          {"TOTVAGAS", 25},
                                          {"NUMATO", "LEI 10/19"}}));
    // First server: the one with payments, items and a per-diem.
    banco.inserir("ECONTAS_040", com(chaveServidor("00000001"), {{"CPF", "01234567890"},
                                                                 {"NOME", "JOSÉ DA CONCEIÇÃO"},
                                                                 {"SEXO", 1},
                                                                 {"DTNASC", dia(1980, 5, 17)},
                                                                 {"DTADMISSAO", dia(2010, 2, 1)},
                                                                 {"PISPASEP", "12345678901"}}));
    // Second server, dismissed on 20/01/2020 and with an empty PISPASEP; later tests change this
    // row's CPF or NOME to make a new export differ from the earlier one.
    banco.inserir("ECONTAS_040", com(chaveServidor("00000002"), {{"CPF", "98765432100"},
                                                                 {"NOME", "MARIA"},
                                                                 {"SEXO", 2},
                                                                 {"DTNASC", dia(1990, 1, 1)},
                                                                 {"DTADMISSAO", dia(2015, 3, 2)},
                                                                 {"DTDEMISSAO", dia(2020, 1, 20)},
                                                                 {"PISPASEP", ""}}));
    // Amounts with fractions of a cent ("1500.4950", "0.0049") and TOTOUTREMU zero; the golden
    // file fixes how they are written.
    banco.inserir("ECONTAS_041", com(chaveServidor("00000001"), {{"TIPOPAGTO", 1},
                                                                 {"DTPAGTO", dia(2020, 1, 31)},
                                                                 {"REMUNBASE", "12.34"},
                                                                 {"TOTGRATFUNC", "0.29"},
                                                                 {"TOTOUTREMU", "0"},
                                                                 {"TOTDESC", "1500.4950"},
                                                                 {"IRRF", "0.0049"},
                                                                 {"DEPIR", 2},
                                                                 {"SITUACAO", 1},
                                                                 {"CODCARGO", "00010"},
                                                                 {"NUMPROC", "12/2019-A"}}));
    // Key of the first server's type-1 payment of 31/01/2020, shared by the three items below.
    const QVariantMap pagamento =
        com(chaveServidor("00000001"), {{"TIPOPAGTO", 1}, {"DTPAGTO", dia(2020, 1, 31)}});
    // Three items of that payment: the first has TIPOGRAT 1, the second none at all and the third
    // a zero TIPOGRAT; all three count in the R043 progress maximum checked by
    // arquivosIguaisAosEscritosAMao.
    banco.inserir("ECONTAS_043", com(pagamento, {{"CODEVENTO", "K3"}, {"TIPOGRAT", 1}, {"VALOR", "0.29"}}));
    banco.inserir("ECONTAS_043", com(pagamento, {{"CODEVENTO", "07"}, {"VALOR", "99"}, {"CODGRAT", 4}}));
    banco.inserir("ECONTAS_043",
                  com(pagamento, {{"CODEVENTO", "A5"}, {"TIPOGRAT", 0}, {"VALOR", "12.34"}, {"CODGRAT", 3}}));
    // A per-diem (042) whose accented motive and destination exercise the text fields, with act
    // date and trip dates inside January.
    banco.inserir("ECONTAS_042", com(chaveServidor("00000001"), {{"DTPAGTO", dia(2020, 1, 15)},
                                                                 {"VALOR", "150"},
                                                                 {"NUMATO", "PORT 1"},
                                                                 {"DTATO", dia(2020, 1, 10)},
                                                                 {"MOTIVO", "VIAGEM À CAPITAL"},
                                                                 {"DESTINO", "BELÉM"},
                                                                 {"INICIO", dia(2020, 1, 12)},
                                                                 {"FIM", dia(2020, 1, 14)}}));
}

// The state the clerk's screen would hold after picking January 2020 as user ANA. The export
// empties caminhoArquivo when it ends, both on success and on failure, so tests that export again
// set it before each run.
TEstadoEcontas estadoDoMes(const QString &pasta)
{
    TEstadoEcontas estado;
    estado.ano_folha = QStringLiteral("2020");
    estado.usuario = QStringLiteral("ANA");
    estado.mesSelecionado = true;
    estado.competencia = Competencia;
    estado.mes_cadastro = QStringLiteral("JAN");
    estado.numero_mes_selecionado = QStringLiteral("01");
    estado.fdtblCliente = RowSet::abrir(QStringLiteral("SELECT * FROM KVB003"));
    estado.caminhoArquivo = pasta;
    return estado;
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The header's date (columns 46-53 of the first line) replaced by zeros, as in the files written by hand.
QByteArray semDataDoCabecalho(QByteArray conteudo)
{
    // Index 45 is column 46, and 8 bytes run to column 53; content shorter than 54 bytes comes
    // back as it was. For the fixed day 17/05/2031 the header holds "17052031", which becomes
    // "00000000".
    return conteudo.size() > 53 ? conteudo.replace(45, 8, "00000000") : conteudo;
}

// Files only, hidden ones included, searched through every subfolder; names are relative with '/'
// and sorted, so they can be compared with ArquivosExportados. Empty folders do not show up.
QStringList arquivosSob(const QString &pasta)
{
    QStringList nomes;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << QDir(pasta).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
}

// The day FixarAgora sets in init.
const QDate DiaFixado(2031, 5, 17);

// The stamp of an export on the given day (the fixed day inside this process, the system's day for the
// batch command, which runs in a process of its own).
QString carimboDoDia(const QString &usuario, const QDate &dia = DiaFixado)
{
    // The time is always 00:00:00 although init fixes the clock at 09:30, so the stamp keeps only
    // the day; for ANA on DiaFixado this gives "DT_EXPORTACAO=17/05/2031 00:00:00|USUARIO=ANA".
    return QStringLiteral("DT_EXPORTACAO=%1 00:00:00|USUARIO=%2")
        .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), usuario);
}

QStringList carimbo(BancoTeste &banco)
{
    // One string per row of CTRL_TCMTPA, so a comparison with a one-item list also proves there is
    // a single control row.
    return banco.linhas(QStringLiteral("SELECT DT_EXPORTACAO, USUARIO FROM CTRL_TCMTPA"));
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before each test function and
// cleanup after it; a slot ending in _data supplies the rows of the test of the same name.
class TesteExportacao : public QObject {
    Q_OBJECT
private slots:
    // The PDF drawer is installed once; resumoQueFalhaNaoCarimba removes it for one row and
    // installs it again.
    void initTestCase() { InstalarPdfResumo(); }
    // "Today" is a day no run of the suite sees, so the stamps and headers cannot match by chance.
    void init() { FixarAgora(QDateTime(DiaFixado, QTime(9, 30))); }
    // Undoes init's fixed clock after every test.
    void cleanup() { FixarAgora({}); }
    void arquivosIguaisAosEscritosAMao();
    void segundaExportacaoSubstituiOsArquivosComOsMesmosBytes();
    void mesmoTipoDePagamentoTrazOsMesmosItensEmOrdem();
    void itensNaOrdemDoBanco_data();
    void itensNaOrdemDoBanco();
    void semUnidadesGestorasNaoGravaNadaEConclui();
    void semPastaEscolhida();
    void pastaQueNaoPodeSerCriada();
    void falhaNumRegistroNaoDeixaArquivoParcial();
    void resumoQueFalhaNaoCarimba_data();
    void resumoQueFalhaNaoCarimba();
    void verboVerificarAceitaOsArquivosExportados();
    void verboExportarPedeOMesGerado();
    void falhaEmQualquerPassoDeixaAEntregaAnterior_data();
    void falhaEmQualquerPassoDeixaAEntregaAnterior();
    void discosDeVerdade_data();
    void discosDeVerdade();
    void exportacaoMortaDeixaUmaEntregaInteira_data();
    void exportacaoMortaDeixaUmaEntregaInteira();
    void arquivosDoOperadorNaPastaFicam();
    void raizDeUmDiscoRecebeArquivoPorArquivo();
    void pastaPorLinkContinuaLink();
    void discoMontadoDentroDaPastaFicaIntacto();
};

void TesteExportacao::arquivosIguaisAosEscritosAMao()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    // The export must create both levels of this path itself.
    const QString pasta = base.filePath(QStringLiteral("envio/ECONTAS")); // does not exist yet
    TEstadoEcontas estado = estadoDoMes(pasta);
    int recargas = 0;
    // Counts calls to the reload callback; a concluded export must call it exactly once.
    estado.ControlesTCMA = [&] { ++recargas; };

    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);

    QCOMPARE(arquivosSob(pasta), ArquivosExportados);
    QCOMPARE(VerificarManifesto(pasta), QList<ProblemaManifesto>());
    const QString dir = QStringLiteral(ECONTAS_SOURCE_DIR "/tests/dados/");
    const QByteArray prefeitura = ler(pasta + '/' + ArquivoPrefeitura);
    QCOMPARE(semDataDoCabecalho(prefeitura), ler(dir + "ouro_prefeitura.txt"));
    QCOMPARE(semDataDoCabecalho(ler(pasta + '/' + ArquivoCamara)), ler(dir + "ouro_camara.txt"));
    // The real header date is DiaFixado as ddMMyyyy, from the fixed clock and not from the
    // system's day.
    QCOMPARE(prefeitura.mid(45, 8), QByteArray("17052031"));

    QCOMPARE(carimbo(banco), QStringList{carimboDoDia("ANA")});
    QCOMPARE(operador.textos().last(), QStringLiteral("Arquivos exportados com sucesso."));
    QCOMPARE(recargas, 1);
    QVERIFY(estado.caminhoArquivo.isEmpty());
    TProgresso &progresso = operador.progresso();
    QCOMPARE(progresso.maximo(TProgresso::R043), 3); // every row of the month counts, also unwritten ones
    // QTRY_COMPARE processes events and retries until the position returns to 0, since the
    // progress display may be reset after the action returns.
    QTRY_COMPARE(progresso.posicao(TProgresso::Principal), 0);
    // The reset of the progress display leaves the status that names the folder.
    QCOMPARE(progresso.status(), QStringLiteral("Exportação concluída em %1.").arg(pasta));
}

void TesteExportacao::segundaExportacaoSubstituiOsArquivosComOsMesmosBytes()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());
    // First export into a folder that already exists (the temporary directory).
    ExportarArquivos(estado);
    const QByteArray primeira = ler(base.filePath(ArquivoPrefeitura));
    {
        QFile antigo(base.filePath(ArquivoCamara));
        QVERIFY(antigo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Longer than the new câmara file: if the second export overwrote this file in place
        // without truncating it, the old tail would remain and the comparison below would fail.
        antigo.write(
            "arquivo antigo, mais longo que o novo ..................................................."
            "..........................................................................................");
    }

    // Same folder given with a trailing separator; arquivosSob below proves it lands in the same
    // place and no second tree appears.
    estado.caminhoArquivo = base.path() + '/';
    ExportarArquivos(estado);

    QCOMPARE(arquivosSob(base.path()), ArquivosExportados);
    // With the clock fixed, the prefeitura file is byte for byte what the first export wrote,
    // header date included.
    QCOMPARE(ler(base.filePath(ArquivoPrefeitura)), primeira);
    QCOMPARE(semDataDoCabecalho(ler(base.filePath(ArquivoCamara))),
             ler(QStringLiteral(ECONTAS_SOURCE_DIR "/tests/dados/ouro_camara.txt")));
}

// Payments in TIPOPAGTO, DTPAGTO order, each followed by the items of its payment type in CODEVENTO
// order; per-diems in DTPAGTO, NUMATO order.
void TesteExportacao::mesmoTipoDePagamentoTrazOsMesmosItensEmOrdem()
{
    OperadorTeste operador;
    BancoTeste banco;
    // A minimal unit: description "U" and an empty CODTCM, which the export turns into the folder
    // "U (0)" read below.
    banco.inserir("KVB003", {{"CGC", CnpjPrefeitura}, {"CODIBGE_MUNICIPIO", "1500107"}});
    banco.inserir("ECONTAS_010", {{"COMPETENCIA", Competencia},
                                  {"CNPJ", CnpjPrefeitura},
                                  {"UG", "1"},
                                  {"DESCRICAO", "U"},
                                  {"TIPO", "1"},
                                  {"CODTCM", ""}});
    const QVariantMap uo = {{"COMPETENCIA", Competencia}, {"CNPJ", CnpjPrefeitura}, {"UG", "1"}, {"UO", "2"}};
    banco.inserir("ECONTAS_020", com(uo, {{"DESCRICAO", "O"}, {"CODTCM", "1"}}));
    const QVariantMap servidor = com(uo, {{"MATRICULA", "7"}});
    banco.inserir("ECONTAS_040", com(servidor, {{"CPF", "1"}, {"NOME", "N"}, {"SEXO", 1}}));
    // Payments inserted out of order as (type, day, NUMPROC): the file must give type 1 on 15/01
    // ("8"), type 1 on 31/01 ("7"), then type 2 on 20/01 ("9").
    const QList<std::tuple<int, int, QString>> pagamentos = {{2, 20, "9"}, {1, 31, "7"}, {1, 15, "8"}};
    for (const auto &[tipo, d, numproc] : pagamentos)
        banco.inserir(
            "ECONTAS_041",
            com(servidor,
                {{"TIPOPAGTO", tipo}, {"DTPAGTO", dia(2020, 1, d)}, {"SITUACAO", 1}, {"NUMPROC", numproc}}));
    // Items are inserted out of order too; both type-1 payments get A1 then B2 although every item
    // is dated 31/01, because items follow the payment type and not the payment date. VALOR 1, 2
    // and 5 appear as 100, 200 and 500.
    const QList<std::tuple<int, QString, QString>> itens = {{1, "B2", "2"}, {2, "C1", "5"}, {1, "A1", "1"}};
    for (const auto &[tipo, evento, valor] : itens)
        banco.inserir("ECONTAS_043", com(servidor, {{"TIPOPAGTO", tipo},
                                                    {"CODEVENTO", evento},
                                                    {"TIPOGRAT", 0},
                                                    {"VALOR", valor},
                                                    {"DTPAGTO", dia(2020, 1, 31)}}));
    // Per-diems inserted B, A, C; expected C (08/01), then A and B (09/01) by NUMATO.
    banco.inserir("ECONTAS_042", com(servidor, {{"DTPAGTO", dia(2020, 1, 9)}, {"NUMATO", "B"}}));
    banco.inserir("ECONTAS_042", com(servidor, {{"DTPAGTO", dia(2020, 1, 9)}, {"NUMATO", "A"}}));
    banco.inserir("ECONTAS_042", com(servidor, {{"DTPAGTO", dia(2020, 1, 8)}, {"NUMATO", "C"}}));
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());

    ExportarArquivos(estado);

    QStringList linhas;
    // Splitting on '\n' leaves an empty piece after the last line, which the final isEmpty test
    // drops; each record is reduced to its type plus a few fixed-position fields.
    for (const QByteArray &l : ler(base.filePath("U (0)/ECONTAS-U (0).TXT")).split('\n')) {
        const QByteArray tipo = l.left(3);
        if (tipo == "041")
            linhas << "041 " + l.mid(14, 9) +
                          l.right(4).left(2); // type, payment date, last digits of NUMPROC
        else if (tipo == "043")
            linhas << "043 " + l.mid(14, 5) + ' ' + QByteArray::number(l.mid(21, 12).toLongLong());
        else if (tipo == "042")
            linhas << "042 " + l.mid(14, 8) + ' ' + l.mid(34, 1);
        else if (!tipo.isEmpty())
            linhas << QString::fromLatin1(tipo);
    }
    // No 030 record appears because this test inserts no position.
    QCOMPARE(linhas,
             QStringList({"000", "010", "020", "040", "041 11501202008", "043 00101 100", "043 00112 200",
                          "041 13101202007", "043 00101 100", "043 00112 200", "041 22001202009",
                          "043 00121 500", "042 08012020 C", "042 09012020 A", "042 09012020 B", "999"}));
}

void TesteExportacao::itensNaOrdemDoBanco_data()
{
    // Rows are inserted in the listed order; the expected order is whatever the engine's ORDER BY
    // returns.
    QTest::addColumn<QList<QVariantMap>>("itens"); // inserted in this order
    // Whether GrupoFilhos::ordenar reports it put the rows in order itself (true) or must keep the
    // engine's order (false).
    QTest::addColumn<bool>("programaOrdena");
    // An item of the one payment with its event code, payment date and value; mais adds columns
    // such as TIPOGRAT or DESCONTO.
    const auto item = [](const QString &evento, int d, const QString &valor, const QVariantMap &mais = {}) {
        return com({{"CODEVENTO", evento}, {"DTPAGTO", dia(2020, 1, d)}, {"VALOR", valor}}, mais);
    };
    // Mixes a missing TIPOGRAT with a zero one, dates 15 and 31, negative and fractional values,
    // and codes "10" and "1" beside letters, all of which the program can order unambiguously.
    QTest::newRow("NULL primeiro, números, datas, dígitos antes de maiúsculas")
        << QList<QVariantMap>{item("B2", 31, "1"),
                              item("A1", 31, "3"),
                              item("A1", 15, "2", {{"TIPOGRAT", 0}}),
                              item("A1", 15, "9"),
                              item("10", 31, "0.5"),
                              item("10", 31, "-0.5"),
                              item("1", 31, "7")}
        << true;
    // Identical copies cannot be told apart, so putting them in order is still deterministic.
    QTest::newRow("cópias de um item")
        << QList<QVariantMap>{item("B2", 31, "1"), item("A1", 31, "3"), item("B2", 31, "1")} << true;
    // The rows below tie where the program cannot say how the engine orders them: read in its order.
    QTest::newRow("empate em toda a ordem, DESCONTO à parte")
        << QList<QVariantMap>{item("A1", 31, "3", {{"DESCONTO", "T"}}), item("B2", 31, "1"),
                              item("A1", 31, "3", {{"DESCONTO", "F"}})}
        << false;
    // Lowercase codes whose place depends on the collation: "a1" and "b1" against "A1".
    QTest::newRow("minúsculas") << QList<QVariantMap>{item("b1", 31, "1"), item("A1", 31, "3"),
                                                      item("a1", 31, "2")}
                                << false;
    // "A1" < "b1" < "c2" both byte by byte ('A' 65, 'b' 98, 'c' 99) and ignoring case, so every
    // collation agrees.
    QTest::newRow("minúsculas na mesma ordem em toda colação")
        << QList<QVariantMap>{item("c2", 31, "1"), item("A1", 31, "3"), item("b1", 31, "2")} << true;
    // Byte order puts "a1" (97) after "B1" (66) while a case-insensitive collation puts it first,
    // so the program cannot decide.
    QTest::newRow("minúsculas que uma colação binária põe depois")
        << QList<QVariantMap>{item("B1", 31, "1"), item("a1", 31, "3")} << false;
    // "A" and "A " may compare equal where the engine pads shorter strings with blanks, so their
    // order is the engine's.
    QTest::newRow("branco final") << QList<QVariantMap>{item("A", 31, "1"), item("A ", 31, "0.5"),
                                                        item("A", 31, "0.7")}
                                  << false;
}

// A payment's items as the engine's ORDER BY gives them, whether the program put them in order or read
// them again in the engine's order.
void TesteExportacao::itensNaOrdemDoBanco()
{
    QFETCH(QList<QVariantMap>, itens);
    QFETCH(bool, programaOrdena);
    OperadorTeste operador;
    BancoTeste banco;
    // The payment key has no DTPAGTO; each item carries its own date from the row data.
    const QVariantMap pagamento = com(chaveServidor("00000001"), {{"TIPOPAGTO", 1}});
    banco.inserir("ECONTAS_041", com(pagamento, {{"DTPAGTO", dia(2020, 1, 31)}}));
    for (const QVariantMap &mais : itens)
        banco.inserir("ECONTAS_043", com(pagamento, mais));
    // The same column list the export uses, so both sides of the comparison have the same fields
    // in the same positions.
    const QString colunas = TabelasTrabalho::Econtas043().nomesColunas().join(", ");
    const QString itensDaCompetencia =
        QStringLiteral("SELECT %1 FROM ECONTAS_043 WHERE COMPETENCIA = '%2'").arg(colunas, Competencia);
    // Writes a row as '|'-joined texts with NULL spelled out, so a missing TIPOGRAT and a zero one
    // differ.
    const auto comoTexto = [](const RowSet &r, int linha) {
        QStringList valores;
        for (int c = 0; c < r.quantidadeCampos(); ++c)
            valores << (r.valorEm(linha, c).isNull() ? QStringLiteral("NULL") : r.textoEm(linha, c));
        return valores.join(QLatin1Char('|'));
    };

    // The reference order: the engine's ORDER BY over the export's own order columns.
    const RowSet doBanco = RowSet::abrir(itensDaCompetencia + " ORDER BY " +
                                         TabelasTrabalho::Econtas043().ordemExportacao().join(", "));
    QStringList esperados;
    for (int l = 0; l < doBanco.quantidadeLinhas(); ++l)
        esperados << comoTexto(doBanco, l);
    const TComandosSql::TabelasExportacao t = TComandosSql::CarregaArquivosExportaEcontas(Competencia);
    QStringList lidos;
    // Items the export attached to the only payment, row 0 of TBL_EXP_041, as row indices into
    // TBL_EXP_043.
    for (int l : t.filhos.itens.filhos(t.TBL_EXP_041, 0))
        lidos << comoTexto(t.TBL_EXP_043, l);
    QCOMPARE(lidos, esperados);

    // The same rows with no ORDER BY, in whatever order the engine returns them.
    const RowSet comoEstao = RowSet::abrir(itensDaCompetencia);
    // Groups the items by their payment key without DTPAGTO, as the export links them.
    GrupoFilhos grupos(comoEstao, t.TBL_EXP_041,
                       {"COMPETENCIA", "CNPJ", "UG", "UO", "MATRICULA", "TIPOPAGTO"});
    // The returned flag must match the row's programaOrdena: true where the program can sort by
    // itself, false where it must keep the engine's order.
    QCOMPARE(grupos.ordenar(comoEstao, TabelasTrabalho::Econtas043().ordemExportacao()), programaOrdena);
}

void TesteExportacao::semUnidadesGestorasNaoGravaNadaEConclui()
{
    OperadorTeste operador;
    BancoTeste banco;
    // Only the control row: no KVB003 row and no managing unit for the competence.
    banco.controle({.mesAno = Competencia});
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.filePath("nova"));

    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);

    // Not a single file under the base, yet the export concludes with the success message and the
    // stamp.
    QVERIFY(arquivosSob(base.path()).isEmpty());
    QCOMPARE(operador.textos(), QStringList{"Arquivos exportados com sucesso."});
    QCOMPARE(carimbo(banco), QStringList{carimboDoDia("ANA")});
}

void TesteExportacao::semPastaEscolhida()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    // An empty folder: the export only informs and still returns Concluida.
    TEstadoEcontas estado = estadoDoMes(QString());
    // A non-zero position, so the wait below can see the progress reset.
    operador.progresso().definirPosicao(TProgresso::R040, 5);

    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);

    QCOMPARE(operador.mensagens,
             (QList<OperadorTeste::Mensagem>{
                 {"informacao", "INFORMAÇÃO", "Local para exportação do arquivo não especificado."}}));
    // Nothing stamped when no folder was given.
    QCOMPARE(carimbo(banco), QStringList{"DT_EXPORTACAO=NULL|USUARIO=NULL"});
    QTRY_COMPARE(operador.progresso().posicao(TProgresso::R040), 0);
}

void TesteExportacao::pastaQueNaoPodeSerCriada()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    {
        // An empty file where the export needs a folder of the path.
        QFile arquivo(base.filePath("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    }
    TEstadoEcontas estado = estadoDoMes(base.filePath("arquivo/envio"));

    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Falhou);

    QCOMPARE(operador.mensagens.size(), 1);
    QCOMPARE(operador.mensagens[0].tipo, QStringLiteral("erro"));
    QCOMPARE(operador.mensagens[0].texto,
             QStringLiteral("Não foi possível criar a pasta %1: no caminho há um arquivo com o nome de uma "
                            "pasta.")
                 .arg(base.filePath("arquivo/envio")));
    // The blocking file is left alone and nothing is created beside it.
    QCOMPARE(arquivosSob(base.path()), QStringList{"arquivo"});
    QCOMPARE(carimbo(banco), QStringList{"DT_EXPORTACAO=NULL|USUARIO=NULL"});
    // The folder is cleared even when the export fails.
    QVERIFY(estado.caminhoArquivo.isEmpty());
}

// A value that cannot be converted stops the export at its line: the error names the file and the line,
// the earlier complete file of that name stays as it was, no partial file is left, nothing is stamped.
void TesteExportacao::falhaNumRegistroNaoDeixaArquivoParcial()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());
    ExportarArquivos(estado);
    const QByteArray anterior = ler(base.filePath(ArquivoPrefeitura));
    // A non-integer CPF for the second server; the first export above had the valid one.
    banco.executar("UPDATE ECONTAS_040 SET CPF = '123.456' WHERE MATRICULA = '00000002'");

    estado.caminhoArquivo = base.path();
    // Drops the first export's messages, so only the failure's remain.
    operador.limpar();
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Falhou);

    // The file's path and line, then a carriage return (QChar 13), then the conversion's reason.
    const QString esperado =
        QStringLiteral("Erro ao exportar a linha 10 do arquivo %1").arg(base.filePath(ArquivoPrefeitura)) +
        QChar(13) + QStringLiteral("'123.456' não é um valor inteiro válido");
    QCOMPARE(operador.textos(), QStringList{esperado});
    // The earlier complete file keeps its bytes, and the file list below still equals the full
    // set, so no partial or temporary file is left.
    QCOMPARE(ler(base.filePath(ArquivoPrefeitura)), anterior);
    QCOMPARE(arquivosSob(base.path()), ArquivosExportados);
    QVERIFY(estado.caminhoArquivo.isEmpty());
}

// The summary is read before the submission files are written and drawn after them: a summary that
// cannot be read stops the export before any file, a PDF that cannot be drawn fails it after the files
// were prepared, and neither leaves a file, a manifest or a stamp.
void TesteExportacao::resumoQueFalhaNaoCarimba_data()
{
    QTest::addColumn<bool>("semTabelaDaLicenca");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QStringList>("arquivos");
    // Dropping TB_GESTANTE makes the summary's reading fail before any file is written; the
    // message must name the table.
    QTest::newRow("tabela que a conferência lê") << true << QStringLiteral("TB_GESTANTE") << QStringList();
    // With no PDF drawer installed, the failure comes after the files were prepared; the arquivos
    // column is empty in both rows.
    QTest::newRow("sem quem desenhe o PDF")
        << false << QStringLiteral("O gerador do relatório em PDF não está disponível neste programa.")
        << QStringList();
}

void TesteExportacao::resumoQueFalhaNaoCarimba()
{
    QFETCH(bool, semTabelaDaLicenca);
    QFETCH(QString, erro);
    QFETCH(QStringList, arquivos);
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    if (semTabelaDaLicenca)
        banco.executar("DROP TABLE TB_GESTANTE");
    else
        InstalarGeradorPdfResumo(nullptr);
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());

    const ResultadoAcao resultado = ExecutarAcaoLonga([&] { ExportarArquivos(estado); });
    // Installed again before any QCOMPARE, because a failing QCOMPARE returns from the test and
    // would otherwise leave later tests without a drawer.
    InstalarPdfResumo();

    QCOMPARE(resultado, ResultadoAcao::Falhou);
    QCOMPARE(operador.mensagens.size(), 1);
    QVERIFY2(operador.mensagens[0].texto.contains(erro), qPrintable(operador.mensagens[0].texto));
    QCOMPARE(arquivosSob(base.path()), arquivos);
    QCOMPARE(carimbo(banco), QStringList{"DT_EXPORTACAO=NULL|USUARIO=NULL"});
}

// The batch command's check accepts what the export wrote and names each problem of a damaged file.
void TesteExportacao::verboVerificarAceitaOsArquivosExportados()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());
    ExportarArquivos(estado);
    const QString danificado = base.filePath("danificado.txt");
    QFile::copy(base.filePath(ArquivoCamara), danificado);
    {
        QFile f(danificado);
        QVERIFY(f.open(QIODevice::Append));
        // 15 characters, "0430000000004 *", against the 48 a 043 record has, appended after the
        // 999 trailer.
        f.write("0430000000004 *\r\n");
    }
    // The batch runs with the base as its working folder, so the relative names resolve there.
    const ExecucaoLote lote = ExecutarLote(
        banco, "2020", "ANA", {"verificar", ArquivoPrefeitura, ArquivoCamara, "danificado.txt"}, base.path());

    QCOMPARE(lote.saidaPadrao.split('\n', Qt::SkipEmptyParts),
             QStringList({ArquivoPrefeitura + ": estrutura correta", ArquivoCamara + ": estrutura correta",
                          "danificado.txt: linha 4: registro 043 com 15 colunas; o registro tem 48",
                          "danificado.txt: linha 4: registro 043 depois do registro 999",
                          "danificado.txt: linha 4: o arquivo não termina com o registro 999"}));
    // Exit code 1 when any file has a problem.
    QCOMPARE(lote.saida, 1);
}

namespace {

// Runs the batch command with no working folder and returns its exit code, copying its error
// output into erros when asked.
int executarLote(BancoTeste &banco, const QStringList &argumentos, QString *erros = nullptr)
{
    const ExecucaoLote lote = ExecutarLote(banco, "2020", "ANA", argumentos);
    if (erros)
        *erros = lote.erros;
    return lote.saida;
}

} // namespace

void TesteExportacao::verboExportarPedeOMesGerado()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    const QStringList exportar = {"exportar", Competencia, base.path(), "--versao", "FPG209999"};

    QString erros;
    // Exit code 3 while the competence has no DT_GERACAO: the batch verb refuses it, although the
    // same data exports in process in the other tests.
    QCOMPARE(executarLote(banco, exportar, &erros), 3);
    QVERIFY2(erros.contains("ainda não foi gerada"), qPrintable(erros));
    QVERIFY(arquivosSob(base.path()).isEmpty());

    // Marks the competence as generated, which the batch verb requires.
    banco.executar("UPDATE CTRL_TCMTPA SET DT_GERACAO = CURRENT_DATE");
    QCOMPARE(executarLote(banco, exportar, &erros), 0);
    QByteArray esperado = ler(QStringLiteral(ECONTAS_SOURCE_DIR "/tests/dados/ouro_camara.txt"));
    // The version given with --versao takes header bytes 26 to 34 in place of the golden file's.
    esperado.replace(26, 9, "FPG209999");
    QCOMPARE(semDataDoCabecalho(ler(base.filePath(ArquivoCamara))), esperado);
    QCOMPARE(arquivosSob(base.path()), ArquivosExportados);
    // The child process has its own clock, so the stamp carries the system's day.
    QCOMPARE(carimbo(banco), QStringList{carimboDoDia("ANA", QDate::currentDate())});
}

namespace {

// Every file under the folder with its bytes.
QMap<QString, QByteArray> conteudoSob(const QString &pasta)
{
    // Relative path to bytes for every file, so whole trees can be compared at once.
    QMap<QString, QByteArray> conteudo;
    for (const QString &arquivo : arquivosSob(pasta))
        conteudo.insert(arquivo, ler(pasta + '/' + arquivo));
    return conteudo;
}

// Sets a fault for what runs until it goes out of scope (this process and the commands it starts).
class FalhaNoAmbiente {
public:
    // Child processes inherit the environment, so the fault also reaches the batch commands
    // started while it is set; the data rows write it as step=error, with ';' between two faults.
    explicit FalhaNoAmbiente(const QString &pedido) { qputenv("ECONTAS_FALHA_INJETADA", pedido.toUtf8()); }
    // Unset even when a failing QCOMPARE leaves the scope early.
    ~FalhaNoAmbiente() { qunsetenv("ECONTAS_FALHA_INJETADA"); }
};

// A small disk of its own (tmpfs) in a temporary folder, unmounted at the end; mounting needs root.
class DiscoDeTeste {
public:
    // m_pai is declared before m_caminho, so it is built first and filePath can be used in the
    // initializer list.
    DiscoDeTeste(const QString &nome, const char *opcoes) : m_caminho(m_pai.filePath(nome))
    {
        QDir().mkpath(m_caminho);
        // montado() stays false when mounting fails, as it does without root.
        m_montado = ::mount("tmpfs", QFile::encodeName(m_caminho).constData(), "tmpfs", 0, opcoes) == 0;
    }
    // The body unmounts before m_pai is destroyed, so the temporary folder is removed only after
    // the disk is gone.
    ~DiscoDeTeste()
    {
        if (m_montado)
            ::umount(QFile::encodeName(m_caminho).constData());
    }
    bool montado() const { return m_montado; }
    const QString &caminho() const { return m_caminho; }
    QString pai() const { return m_pai.path(); }

private:
    QTemporaryDir m_pai;
    QString m_caminho;
    bool m_montado = false;
};

const char *const SemMontagem = "este usuário não pode montar um disco (tmpfs); o teste precisa de root";

// The month exported into the folder, as the clerk does it: true when the export concluded.
bool exportarEm(TEstadoEcontas &estado, const QString &pasta)
{
    // Set before every run because the export clears caminhoArquivo.
    estado.caminhoArquivo = pasta;
    return ExecutarAcaoLonga([&] { ExportarArquivos(estado); }) == ResultadoAcao::Concluida;
}

QStringList mensagensDoHistorico(BancoTeste &banco)
{
    QStringList linhas;
    // banco.linhas writes each row as "M=value"; mid(2) removes "M=". COALESCE turns a missing
    // message into "", so a success reads as its result name plus ": ".
    for (const QString &linha :
         banco.linhas("SELECT RESULTADO || ': ' || COALESCE(MENSAGEM, '') AS M FROM ECONTAS_HISTORICO "
                      "WHERE ACAO = '" +
                      NomeDaAcao(AcaoHistorico::Exportacao) + "' ORDER BY ID"))
        linhas << linha.mid(2);
    return linhas;
}

} // namespace

// A fault at any step of an export, from the first unit file to the database's record of it, leaves
// the earlier complete submission exactly as it was, nothing beside it, no stamp, and one history row
// with the message the clerk saw, in Portuguese.
void TesteExportacao::falhaEmQualquerPassoDeixaAEntregaAnterior_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<QString>("mensagem");
    const QString camara =
        QStringLiteral("CAMARA MUNICIPAL (0765432)/ECONTAS-CAMARA MUNICIPAL (0765432).TXT");
    // The disk fills while a unit file is written; the message names the file under the base
    // folder.
    QTest::newRow("disco cheio num arquivo de unidade")
        << "gravar:ECONTAS-CAMARA MUNICIPAL (0765432).TXT=ENOSPC"
        << "Não há espaço no disco para gravar o arquivo %1/" + camara +
               ". Libere espaço ou escolha outra pasta e exporte de novo.";
    QTest::newRow("sem permissão no resumo")
        << "gravar:RESUMO-012020.pdf=EACCES"
        << QStringLiteral(
               "Sem permissão para gravar o arquivo %1/RESUMO-012020.pdf. Escolha uma pasta em que o "
               "seu usuário possa gravar.");
    QTest::newRow("disco falho no manifesto")
        << "gravar:SHA256SUMS=EIO"
        << QStringLiteral(
               "O disco falhou ao gravar o arquivo %1/SHA256SUMS. Verifique o disco ou escolha outra "
               "pasta.");
    // The failure comes when the prepared folder takes the base's place.
    QTest::newRow("disco só de leitura ao trocar as pastas")
        << "publicar=EROFS" << QStringLiteral("O disco da pasta %1 só permite leitura. Escolha outra pasta.");
    // The failure comes after the swap, when the database records the export; this message has no
    // %1.
    QTest::newRow("banco que falha depois da troca")
        << "registrar=EIO" << QStringLiteral("Falha simulada antes de registrar a exportação.");
}

void TesteExportacao::falhaEmQualquerPassoDeixaAEntregaAnterior()
{
    QFETCH(QString, falha);
    QFETCH(QString, mensagem);
    OperadorTeste operador;
    BancoTeste banco;
    // Must return an empty error text; the history rows read at the end depend on it.
    QCOMPARE(TabelasProprias::Preparar(), QString());
    preencherGeracao(banco);
    QTemporaryDir pai;
    const QString base = pai.filePath("envio");
    TEstadoEcontas estado = estadoDoMes(base);
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);
    const QMap<QString, QByteArray> anterior = conteudoSob(base);
    const QStringList carimboAnterior = carimbo(banco);
    // The new export would differ from the earlier one, so a leaked new file would show in the
    // comparison.
    banco.executar("UPDATE ECONTAS_040 SET NOME = 'OUTRO NOME' WHERE MATRICULA = '00000002'");

    operador.limpar();
    estado.caminhoArquivo = base;
    {
        // The fault lives only for this export; it is gone before the checks and any later export.
        FalhaNoAmbiente injetada(falha);
        QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Falhou);
    }

    // Only messages with a placeholder get the base folder.
    const QString esperada = mensagem.contains("%1") ? mensagem.arg(base) : mensagem;
    QCOMPARE(operador.textos(), QStringList{esperada});
    QCOMPARE(conteudoSob(base), anterior);
    QCOMPARE(VerificarManifesto(base), QList<ProblemaManifesto>());
    // Nothing is left beside the base folder, hidden names included: no prepared folder, no copy
    // set aside, no lock.
    QCOMPARE(QDir(pai.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"envio"});
    QCOMPARE(carimbo(banco), carimboAnterior);
    // Two history rows in ID order: the earlier success with no message, then the failure with
    // exactly what the clerk saw.
    QCOMPARE(mensagensDoHistorico(banco),
             (QStringList{NomeDoResultado(ResultadoHistorico::Concluida) + ": ",
                          NomeDoResultado(ResultadoHistorico::Falhou) + ": " + esperada}));
}

// A small disk that is really full, or read-only: the cause in the clerk's words, the system's own words
// under the details, and the disk as it was (an earlier submission whole, a new folder not there).
void TesteExportacao::discosDeVerdade_data()
{
    QTest::addColumn<QString>("montagem"); // the tmpfs options
    QTest::addColumn<bool>("exportadaAntes");
    QTest::addColumn<QString>("mensagem"); // how it starts; %1: the base folder
    QTest::addColumn<int>("erro");
    const QString cheio = QStringLiteral("Não há espaço no disco para gravar o arquivo %1/");
    // A full disk that already holds a submission, which must stay whole.
    QTest::newRow("cheio, reexportação") << "size=64k" << true << cheio << ENOSPC;
    // A full disk and a folder that did not exist, which must still not exist.
    QTest::newRow("cheio, pasta nova") << "size=64k" << false << cheio << ENOSPC;
    // Mounted read-only after the optional export; a new folder cannot be made.
    QTest::newRow("só de leitura") << "size=64k,ro" << false
                                   << QStringLiteral(
                                          "O disco da pasta %1 só permite leitura. Escolha outra pasta.")
                                   << EROFS;
}

void TesteExportacao::discosDeVerdade()
{
    QFETCH(QString, montagem);
    QFETCH(bool, exportadaAntes);
    QFETCH(QString, mensagem);
    QFETCH(int, erro);
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    // Always mounted writable first; the row's options are applied by the remount below.
    DiscoDeTeste montado(QStringLiteral("disco"), "size=64k");
    if (!montado.montado())
        QSKIP("este usuário não pode montar um disco pequeno (tmpfs); o teste precisa de root");
    const QString disco = montado.caminho();
    const QByteArray ponto = QFile::encodeName(disco);
    const QString base = disco + "/envio";
    TEstadoEcontas estado = estadoDoMes(base);
    // On the remount below a failure shows up in QCOMPARE, not here.
    if (exportadaAntes)
        QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);
    // Empty when there was no earlier export, so the base must end with no file at all.
    const QMap<QString, QByteArray> anterior = conteudoSob(base);
    // "size=64k" has no "ro", so only the full-disk rows are filled.
    if (!montagem.contains("ro")) {
        QFile enche(disco + "/enche");
        // Unbuffered, so each write reports what the disk really took.
        QVERIFY(enche.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Stops at the first write shorter than 1024 bytes, when the disk is full.
        while (enche.write(QByteArray(1024, 'x')) == 1024) {
        }
    }
    // Applies the row's options to the same mount point: the same size, or read-only.
    QVERIFY(::mount("tmpfs", ponto.constData(), "tmpfs", MS_REMOUNT, montagem.toUtf8().constData()) == 0);
    // Top-level entries after filling, "enche" included; the export must add none.
    const QStringList antes = QDir(disco).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    operador.limpar();
    estado.caminhoArquivo = base;
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Falhou);

    QCOMPARE(operador.mensagens.size(), 1);
    QVERIFY2(operador.mensagens[0].texto.startsWith(mensagem.arg(base)),
             qPrintable(operador.mensagens[0].texto));
    // The details hold the system's text for the error, decoded from the local 8-bit encoding.
    QCOMPARE(operador.mensagens[0].detalhes, QString::fromLocal8Bit(strerror(erro)));
    QCOMPARE(conteudoSob(base), anterior);
    QCOMPARE(QDir(disco).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
}

// The batch command killed in the middle of writing, or after the swap but before the database
// recorded the export: the base folder holds a whole submission (the earlier one, or the new one), and
// the next export clears what the killed one left beside it.
void TesteExportacao::exportacaoMortaDeixaUmaEntregaInteira_data()
{
    QTest::addColumn<QString>("falha");
    QTest::addColumn<bool>("novaNoLugar");
    // Killed while the new manifest is being written, before the swap: the earlier submission must
    // still be in place.
    QTest::newRow("morto ao gravar o manifesto") << "gravar:SHA256SUMS=SIGKILL" << false;
    // Killed after the swap: the new submission is in place although the database has not recorded
    // it.
    QTest::newRow("morto depois da troca") << "registrar=SIGKILL" << true;
    // Where the file system cannot swap two folders in one step, the base is renamed aside first: killed
    // right then, the base is missing until the next export puts the earlier submission back.
    QTest::newRow("morto entre as duas renomeações")
        << "trocar-num-passo=EINVAL;entre-as-renomeacoes=SIGKILL" << false;
}

void TesteExportacao::exportacaoMortaDeixaUmaEntregaInteira()
{
    QFETCH(QString, falha);
    QFETCH(bool, novaNoLugar);
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir pai;
    const QString base = pai.filePath("envio");
    TEstadoEcontas estado = estadoDoMes(base);
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);
    const QByteArray manifestoAnterior = ler(base + "/SHA256SUMS");
    // The batch verb needs the competence marked as generated.
    banco.executar("UPDATE CTRL_TCMTPA SET DT_GERACAO = CURRENT_DATE");
    banco.executar("UPDATE ECONTAS_040 SET NOME = 'OUTRO NOME' WHERE MATRICULA = '00000002'");

    {
        FalhaNoAmbiente injetada(falha);
        // Runs in its own process, so the injected SIGKILL ends only the child.
        const ExecucaoLote lote = ExecutarLote(banco, "2020", "ANA", {"exportar", Competencia, base});
        QCOMPARE(lote.saida, -1); // killed
    }

    // Beside the base: what the killed export left there and its lock file.
    const QStringList deixados =
        QDir(pai.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The hidden working folders named after the base: one prepared for the new submission, one
    // holding the earlier one set aside.
    const QStringList pastasDeixadas =
        deixados.filter(QRegularExpression("^\\.envio\\.e-contas-(incompleta|anterior)-"));
    // A killed export leaves its lock beside the base.
    QVERIFY2(deixados.contains(".envio.e-contas-trava"), qPrintable(deixados.join(", ")));
    if (QFileInfo::exists(base)) {
        QCOMPARE(VerificarManifesto(base), QList<ProblemaManifesto>());
        // The manifest differs from the earlier one exactly when the new submission is in place.
        QCOMPARE(ler(base + "/SHA256SUMS") != manifestoAnterior, novaNoLugar);
        // With the base present, one working folder remains beside it.
        QCOMPARE(pastasDeixadas.size(), 1);
    } else {
        QCOMPARE(pastasDeixadas.size(), 2); // the earlier submission set aside, and the new one
    }

    estado.caminhoArquivo = base;
    // The next in-process export concludes and clears the leftovers.
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);
    // Only the base remains beside it: both working folders and the lock are gone.
    QCOMPARE(QDir(pai.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"envio"});
    QCOMPARE(VerificarManifesto(base), QList<ProblemaManifesto>());
    // The base holds the new data, not a submission restored from before.
    QVERIFY(ler(base + "/" + ArquivoPrefeitura).contains("OUTRO NOME"));
}

// What the clerk keeps in the export folder (a receipt inside a unit's folder, an earlier month's
// summary, a note) stays as it was through the swap; the submission's own files are replaced.
void TesteExportacao::arquivosDoOperadorNaPastaFicam()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir base;
    TEstadoEcontas estado = estadoDoMes(base.path());
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);
    // A note at the top, a receipt inside the prefeitura's unit folder and another month's
    // summary.
    const QMap<QString, QByteArray> doOperador = {{"LEIA-ME.txt", "anotações"},
                                                  {PastaPrefeitura + "/protocolo.pdf", "%PDF recibo"},
                                                  {"RESUMO-122019.pdf", "%PDF dezembro"}};
    for (auto it = doOperador.cbegin(); it != doOperador.cend(); ++it) {
        QFile f(base.filePath(it.key()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
    // A data change so the replacement can be told apart from the earlier submission.
    banco.executar("UPDATE ECONTAS_040 SET NOME = 'OUTRO NOME' WHERE MATRICULA = '00000002'");

    estado.caminhoArquivo = base.path();
    QCOMPARE(ExecutarAcaoLonga([&] { ExportarArquivos(estado); }), ResultadoAcao::Concluida);

    // Each of the clerk's files keeps its bytes through the second export.
    for (auto it = doOperador.cbegin(); it != doOperador.cend(); ++it)
        QCOMPARE(ler(base.filePath(it.key())), it.value());
    QVERIFY(ler(base.filePath(ArquivoPrefeitura)).contains("OUTRO NOME"));
    const QList<ProblemaManifesto> problemas = VerificarManifesto(base.path());
    // The submission's own files all match the manifest, and each of the clerk's files is reported
    // once as an extra.
    QCOMPARE(problemas.size(), doOperador.size()); // only the clerk's files, as extras
    for (const ProblemaManifesto &p : problemas)
        QCOMPARE(p.tipo, ProblemaManifesto::Extra);
}

// A base folder given through a link: the folder it points to takes the submission, the link stays a link.
void TesteExportacao::pastaPorLinkContinuaLink()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    QTemporaryDir pai;
    // The real folder sits two levels down, away from the link.
    const QString real = pai.filePath("compartilhada/envio");
    QVERIFY(QDir().mkpath(real));
    const QString link = pai.filePath("envio");
    // The link points at the real folder before any export.
    QVERIFY(QFile::link(real, link));
    TEstadoEcontas estado = estadoDoMes(link);
    QVERIFY(exportarEm(estado, link));
    // The second export replaces a submission through the link.
    QVERIFY(exportarEm(estado, link));

    // Still a link, not replaced by a folder.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(arquivosSob(real), ArquivosExportados);
    QCOMPARE(VerificarManifesto(real), QList<ProblemaManifesto>());
    // Nothing is left beside the folder the link points to.
    QCOMPARE(
        QDir(pai.filePath("compartilhada")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"envio"});
}

// The root of a disk (a pen drive's, say) cannot be swapped with a folder beside it: the submission is
// prepared inside it and its files go in place one by one, the manifest last; nothing else is left.
void TesteExportacao::raizDeUmDiscoRecebeArquivoPorArquivo()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    // A 4 MiB tmpfs whose mount point plays the disk's root.
    DiscoDeTeste montado(QStringLiteral("pendrive"), "size=4m");
    if (!montado.montado())
        QSKIP(SemMontagem);
    const QString disco = montado.caminho();
    TEstadoEcontas estado = estadoDoMes(disco);
    // The first export goes to the root of the disk.
    QVERIFY(exportarEm(estado, disco));
    banco.executar("UPDATE ECONTAS_040 SET NOME = 'OUTRO NOME' WHERE MATRICULA = '00000002'");
    // The second export replaces the submission at the root.
    QVERIFY(exportarEm(estado, disco));

    // Only the submission's files are there, hidden ones included, so no working copy remains
    // inside.
    QCOMPARE(arquivosSob(disco), ArquivosExportados);
    QCOMPARE(VerificarManifesto(disco), QList<ProblemaManifesto>());
    QVERIFY(ler(disco + "/" + ArquivoPrefeitura).contains("OUTRO NOME"));
    // Nothing is created beside the mount point either.
    QCOMPARE(QDir(montado.pai()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"pendrive"});
}

// A disk mounted inside the base folder is never carried along nor emptied: the export goes in file by
// file, and the disk's files stay as they were.
void TesteExportacao::discoMontadoDentroDaPastaFicaIntacto()
{
    OperadorTeste operador;
    BancoTeste banco;
    preencherGeracao(banco);
    // A disk mounted at base/disco, inside the export folder.
    DiscoDeTeste montado(QStringLiteral("disco"), "size=1m");
    if (!montado.montado())
        QSKIP(SemMontagem);
    {
        // A file of the clerk's on that disk.
        QFile dados(montado.caminho() + "/dados.txt");
        QVERIFY(dados.open(QIODevice::WriteOnly));
        dados.write("do operador");
    }
    // The export folder is the disk's parent, so the mounted disk sits inside it.
    const QString base = montado.pai();
    TEstadoEcontas estado = estadoDoMes(base);
    QVERIFY(exportarEm(estado, base));
    // The second export replaces the submission with the disk still mounted inside.
    QVERIFY(exportarEm(estado, base));

    // The disk's file is untouched after both exports.
    QCOMPARE(ler(montado.caminho() + "/dados.txt"), QByteArray("do operador"));
    // The disk's file is the only extra the manifest reports.
    QCOMPARE(VerificarManifesto(base),
             (QList<ProblemaManifesto>{{ProblemaManifesto::Extra, QStringLiteral("disco/dados.txt")}}));
    // No hidden entry is left at the top of the base folder.
    QCOMPARE(QDir(base).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

// Builds the application object and runs the test slots; the moc file included below is needed
// because the class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TesteExportacao)
#include "test_exportacao.moc"
