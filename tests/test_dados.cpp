// Data access: money, dates, quoting, code validation, the row set, the catalogue test and the connection.
#include "common/Falha.h"
#include "db/CodificacaoTextos.h"
#include "db/Conexao.h"
#include "db/Dinheiro.h"
#include "db/FusoHorario.h"
#include "db/LeitorNativo.h"
#include "db/RegistroSql.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "db/VetorEmPedacos.h"
#include "generation/ComandosTabelas.h"
#include "support/BancoTeste.h"
#include "support/LoteTeste.h"
#include "support/OperadorTeste.h"

#include <QLoggingCategory>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <ctime>
#include <limits>

// QtTest runs each private slot as one test case. A slot ending in _data fills the table of rows
// that QtTest feeds, one row at a time, to the slot of the same name without the suffix. Most
// slots build their own OperadorTeste and BancoTeste, so each case starts from its own state.
class TesteDados : public QObject {
    Q_OBJECT
private slots:
    void dinheiroDeFloat_data();
    void dinheiroDeFloat();
    void centavosDeExportacao_data();
    void centavosDeExportacao();
    void dinheiroIdaEVoltaNoBanco();
    void datas();
    void aspasECodigos();
    void rowSetLeCharSemBrancosEVarcharComoEsta();
    void textoNuloLigadoComoVazio();
    void leitorNativoDaOsValoresDoDriver();
    void textosSemConjuntoNaPaginaDoEscritorio_data();
    void textosSemConjuntoNaPaginaDoEscritorio();
    void rowSetLocateFiltroEOrdem();
    void rowSetAchaColunaEmQualquerCaixa();
    void falhaAoLerLinhaChegaComoFalha();
    void falhaLevaComandoEValores_data();
    void falhaLevaComandoEValores();
    void registroSqlMostraComandoValoresETempo();
    void transacaoDesfeitaSemCommit();
    void verificaSeTabelaExiste();
    void conexaoFalhaMostraMensagensEmOrdem();
    void conexaoFalhaDizACausaEmPortugues_data();
    void conexaoFalhaDizACausaEmPortugues();
    void bancoAbertoPorOutroPrograma();
    void fusoHorarioDoProcesso();
    void vetorEmPedacos();
};

void TesteDados::dinheiroDeFloat_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("dezMilesimos");
    // Values are kept in ten-thousandths. The half rows expect ties to go to the even neighbour:
    // 0.00005 is 0.5 and gives 0, 0.00035 is 3.5 and gives 4, 0.00125 is 12.5 and gives 12, and
    // 1.00025 is 10002.5 and gives 10002.
    QTest::newRow("exato") << 12.34 << qint64(123400);
    QTest::newRow("meio para par abaixo") << 0.00005 << qint64(0);
    QTest::newRow("meio para par acima") << 0.00035 << qint64(4);
    QTest::newRow("meio para par 12.5") << 0.00125 << qint64(12);
    QTest::newRow("meio 312.5") << 0.03125 << qint64(312);
    QTest::newRow("meio 2.5 décimos de milésimo") << 1.00025 << qint64(10002);
    QTest::newRow("negativo") << -7.5 << qint64(-75000);
    // 1234.56789 is 12345678.9 ten-thousandths, which is not a tie and rounds to the nearest,
    // 12345679.
    QTest::newRow("arredonda") << 1234.56789 << qint64(12345679);
}

void TesteDados::dinheiroDeFloat()
{
    QFETCH(double, valor);
    QFETCH(qint64, dezMilesimos);
    QCOMPARE(Dinheiro::deFloat(valor).dezMilesimos(), dezMilesimos);
}

void TesteDados::centavosDeExportacao_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<qint64>("centavos");
    QTest::newRow("12.34") << "12.34" << qint64(1234);
    QTest::newRow("0.29") << "0.29" << qint64(29);
    // Cents for export round half away from zero, unlike deFloat: 0.005 gives 1 and -0.005 gives
    // -1, while 1.0049 stays below the half and gives 100.
    QTest::newRow("meio acima") << "0.005" << qint64(1);
    QTest::newRow("meio negativo") << "-0.005" << qint64(-1);
    QTest::newRow("abaixo do meio") << "1.0049" << qint64(100);
    QTest::newRow("zero") << "0" << qint64(0);
}

void TesteDados::centavosDeExportacao()
{
    QFETCH(QString, valor);
    QFETCH(qint64, centavos);
    QCOMPARE(Dinheiro::deTexto(valor).centavosExportacao(), centavos);
}

void TesteDados::dinheiroIdaEVoltaNoBanco()
{
    OperadorTeste operador;
    BancoTeste banco;
    // These values include both signs, the smallest magnitude and values with many digits. Each
    // must come back from the database unchanged after being written as text.
    const QList<qint64> valores = {123456789012345LL, -1, 1, 99999999999999LL, 12345, -50000000000001LL};
    for (qint64 v : valores) {
        // The table is emptied on each pass so that first() reads the single row just inserted.
        Sql::Executar(QStringLiteral("DELETE FROM ECONTAS_042"));
        Sql::Executar(QStringLiteral("INSERT INTO ECONTAS_042 (VALOR) VALUES (?)"),
                      {Dinheiro::deDezMilesimos(v).paraTexto()});
        RowSet r = RowSet::abrir(QStringLiteral("SELECT VALOR FROM ECONTAS_042"));
        r.first();
        QCOMPARE(r.dinheiro(QStringLiteral("VALOR")).dezMilesimos(), v);
    }
    // Money text has at most four decimals. A fifth decimal is an error, not a rounding.
    QVERIFY_THROWS_EXCEPTION(Falha, Dinheiro::deTexto(QStringLiteral("1.23456")));
    // paraTexto always writes four decimals and the sign: 12345 gives "1.2345", and -1 gives
    // "-0.0001". The qint64 minimum must also print without overflowing when it is negated.
    const QList<std::pair<qint64, QString>> textos = {
        {0, "0.0000"},
        {-1, "-0.0001"},
        {12345, "1.2345"},
        {-50000000000001LL, "-5000000000.0001"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"}};
    for (const auto &[valor, texto] : textos)
        QCOMPARE(Dinheiro::deDezMilesimos(valor).paraTexto(), texto);
}

void TesteDados::datas()
{
    // Day 0 is 1899-12-30, so 2024-03-15 is day 45366. The fraction holds the time of day, so noon
    // adds 0.5, and the reverse conversion gives the same moment back.
    QCOMPARE(DataParaDias(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(DataParaDias(QDate(2024, 3, 15)), 45366.0);
    QCOMPARE(DataParaDias(QDateTime(QDate(2024, 3, 15), QTime(12, 0))), 45366.5);
    QCOMPARE(DiasParaDataHora(45366.5), QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    // Day 0 becomes a null parameter, while a null variant reads back as day 0.
    QVERIFY(DiasParaParametro(0).isNull());
    QCOMPARE(VariantParaDias(QVariant()), 0.0);
}

void TesteDados::aspasECodigos()
{
    // Q doubles each single quote and wraps the result in quotes. A null QString quotes as the
    // empty text.
    QCOMPARE(Sql::Q(QStringLiteral("D'Ávila")), QStringLiteral("'D''Ávila'"));
    QCOMPARE(Sql::Q(QString()), QStringLiteral("''"));
    // Linhas ends every line with a newline, the last one included.
    QCOMPARE(Sql::Linhas({"SELECT 1", "FROM X"}), QStringLiteral("SELECT 1\nFROM X\n"));
    // ValidarFolha returns the code unchanged when it is valid. Lowercase codes, codes of the
    // wrong length, codes with a space or extra text, codes with letters it does not accept, and
    // the empty text all throw Falha.
    for (const char *valido : {"JAN", "DEZ", "AC1", "LY1", "LZ9", "BC2"})
        QCOMPARE(Sql::ValidarFolha(QString::fromLatin1(valido)), QString::fromLatin1(valido));
    for (const char *invalido : {"jan", "MC1", "AX1", "AC", "JAN;DROP", "", "A C1"})
        QVERIFY_THROWS_EXCEPTION(Falha, Sql::ValidarFolha(QString::fromLatin1(invalido)));
    // ValidarMes is stricter than ValidarFolha: AC1 passes as a code for ValidarFolha but is
    // rejected as a month.
    QVERIFY_THROWS_EXCEPTION(Falha, Sql::ValidarMes(QStringLiteral("AC1")));
}

void TesteDados::rowSetLeCharSemBrancosEVarcharComoEsta()
{
    OperadorTeste operador;
    BancoTeste banco;
    banco.inserir(
        "KVB020",
        {{"ANO", "2024"}, {"NUMMES", "1"}, {"MES", "ÇC1"}, {"CNPJ", "ab  "}, {"GERAL", QVariant()}});
    // The column names in the SELECT are lowercase and the reads below use a different case each
    // time, so the lookup must ignore case.
    RowSet r = RowSet::abrir(QStringLiteral("SELECT nummes, mes, cnpj, geral FROM KVB020"));
    r.first();
    QCOMPARE(r.texto("NUMMES"), QStringLiteral("1"));  // CHAR(2) without its pad blank
    QCOMPARE(r.texto("mes"), QStringLiteral("ÇC1"));   // accented letter survives UTF8/WIN1252
    QCOMPARE(r.texto("Cnpj"), QStringLiteral("ab  ")); // VARCHAR as stored
    QVERIFY(r.nulo("GERAL"));
    QCOMPARE(r.texto("GERAL"), QString());
    QCOMPARE(r.inteiro("NUMMES"), 1);
    // A name that no column has throws instead of returning an empty value.
    QVERIFY_THROWS_EXCEPTION(Falha, r.texto("NAO_EXISTE"));

    // Equal texts share one kept value; an empty text and a NULL stay apart, whichever comes first.
    banco.inserir("KVB020", {{"ANO", "2024"}, {"NUMMES", "2"}, {"MES", ""}, {"CNPJ", ""}, {"GERAL", ""}});
    // GERAL is left out of this insert, so it is NULL in the third row as well.
    banco.inserir("KVB020", {{"ANO", "2024"}, {"NUMMES", "3"}, {"MES", QVariant()}, {"CNPJ", QVariant()}});
    RowSet textos = RowSet::abrir(QStringLiteral("SELECT mes, cnpj, geral FROM KVB020 ORDER BY nummes"));
    QStringList vistos;
    for (int l = 0; l < textos.quantidadeLinhas(); ++l)
        for (int c = 0; c < textos.quantidadeCampos(); ++c)
            vistos << (textos.valorEm(l, c).isNull() ? QStringLiteral("NULL")
                                                     : '[' + textos.textoEm(l, c) + ']');
    // Traced row by row: row 1 gives ÇC1, the padded VARCHAR and NULL; row 2 gives three empty
    // texts; row 3 gives three NULLs. An empty text stays distinct from NULL whichever of the two
    // was seen first.
    QCOMPARE(vistos, (QStringList{"[ÇC1]", "[ab  ]", "NULL", "[]", "[]", "[]", "NULL", "NULL", "NULL"}));
}

// A documented statement pastes every value as a quoted text: bound, a null QString must still be the
// empty text ('' finds a row of an empty CHAR, NULL finds nothing). SQL NULL is bound only on request.
void TesteDados::textoNuloLigadoComoVazio()
{
    OperadorTeste operador;
    BancoTeste banco;
    banco.inserir("KVB020", {{"ANO", "2024"}, {"NUMMES", "1"}, {"MES", ""}});
    banco.inserir("KVB020", {{"ANO", "2024"}, {"NUMMES", "2"}, {"MES", Sql::Nulo()}});
    const auto contar = [](const QString &condicao, const QVariantList &valores) {
        RowSet r = RowSet::abrir("SELECT COUNT(*) FROM KVB020 WHERE " + condicao, valores);
        r.first();
        return r.inteiro("COUNT");
    };
    // A null QString and a null QVariant typed as QString both bind as the empty text, so they
    // find the row of NUMMES 1 just as "" does.
    QCOMPARE(contar("MES = ?", {QString()}), 1);
    QCOMPARE(contar("MES = ?", {QVariant(QMetaType(QMetaType::QString))}), 1);
    QCOMPARE(contar("MES = ?", {QStringLiteral("")}), 1);
    // Only Sql::Nulo() binds SQL NULL. Then "=" matches nothing, while IS NOT DISTINCT FROM
    // matches the single NULL row of NUMMES 2.
    QCOMPARE(contar("MES = ?", {Sql::Nulo()}), 0);
    QCOMPARE(contar("MES IS NOT DISTINCT FROM ?", {Sql::Nulo()}), 1);
    QCOMPARE(contar("MES IS NULL AND NUMMES = ?", {QStringLiteral("2")}), 1);
    // A prepared Comando follows the same rule, so the null QString is stored as '' and the next
    // count finds it.
    Sql::Comando("INSERT INTO KVB020 (ANO, NUMMES, MES) VALUES (?, ?, ?)")
        .executar({QStringLiteral("2024"), QStringLiteral("3"), QString()});
    QCOMPARE(contar("MES = '' AND NUMMES = ?", {QStringLiteral("3")}), 1);
}

// The rows fetched on the driver's statement come as the driver gives them: same types, same values,
// the same typed NULLs, for every type the payroll tables use.
void TesteDados::leitorNativoDaOsValoresDoDriver()
{
    OperadorTeste operador;
    BancoTeste banco;
    // The table has one column per type that the payroll tables use.
    banco.executar("CREATE TABLE TIPOS (T VARCHAR(10), C CHAR(5), N NUMERIC(18,4), N2 NUMERIC(9,2), "
                   "N3 NUMERIC(4,1), S SMALLINT, I INTEGER, B BIGINT, F FLOAT, D DOUBLE PRECISION, "
                   "TS TIMESTAMP, DT DATE, TM TIME, BO BOOLEAN)");
    // The first row holds values at the ends of their ranges, including the INTEGER maximum, a
    // large BIGINT, a leap-day timestamp with milliseconds and accented text. The second row holds
    // zeros and empty texts, and the third has NULL in every column.
    banco.executar(
        "INSERT INTO TIPOS VALUES ('Ação ç', 'ÇA', 123456789.0123, -45.67, 12.3, -7, 2147483647, "
        "9007199254740993, 1.25, 0.1, '2024-02-29 23:59:58.123', '1899-12-30', '13:45:01.5', TRUE)");
    banco.executar("INSERT INTO TIPOS VALUES ('', '', 0, 0, 0, 0, 0, 0, 0, 0, '2024-01-01', '2024-01-01', "
                   "'00:00', FALSE)");
    banco.executar("INSERT INTO TIPOS (T) VALUES (NULL)");
    // The two extra columns add a literal and a typed NULL that do not come from the table.
    const QString sql = QStringLiteral("SELECT t.*, 'x' AS L, CAST(NULL AS VARCHAR(3)) AS NL FROM TIPOS t");
    // The same SELECT runs on two queries. The driver reads one, and LeitorNativo reads the other,
    // so each column can be compared side by side.
    QSqlQuery doDriver(Sql::Conexao());
    QVERIFY(doDriver.exec(sql));
    QSqlQuery consulta(Sql::Conexao());
    QVERIFY(consulta.exec(sql));
    QVERIFY(!LeitorNativo::precisa(consulta)); // a WIN1252 database: the driver's reading serves
    const std::unique_ptr<LeitorNativo> nativo = LeitorNativo::abrir(consulta);
    int linhas = 0;
    while (doDriver.next()) {
        QVERIFY(nativo->proxima());
        ++linhas;
        for (int c = 0; c < doDriver.record().count(); ++c) {
            const QVariant esperado = doDriver.value(c), lido = nativo->valor(c);
            const QString onde =
                QStringLiteral("linha %1, coluna %2").arg(linhas).arg(doDriver.record().fieldName(c));
            // The type, the nullness and the value must each agree. A typed NULL of the wrong type
            // would fail here even though both values are null.
            QVERIFY2(lido.metaType() == esperado.metaType(), qPrintable(onde));
            QVERIFY2(lido.isNull() == esperado.isNull(), qPrintable(onde));
            QVERIFY2(lido == esperado,
                     qPrintable(onde + ": " + lido.toString() + " / " + esperado.toString()));
        }
    }
    // After the driver's last row the native reader must also be exhausted, and there must be
    // exactly three rows.
    QVERIFY(!nativo->proxima());
    QCOMPARE(linhas, 3);
}

// Texts of character set NONE are the office's bytes: decoded in its code page, written in it (the
// engine turns the connection's UTF-8 into them), and a byte the code page leaves undefined is no text.
void TesteDados::textosSemConjuntoNaPaginaDoEscritorio_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QByteArray>("bytes");
    // "<nada>" means that Decodificar returned no value for these bytes.
    QTest::addColumn<QString>("texto"); // "<nada>": not text of that code page
    QTest::newRow("WIN1252") << "WIN1252" << QByteArray("S\xC3O JO\xC3O \x80")
                             << QStringLiteral("SÃO JOÃO €");
    QTest::newRow("WIN1252, byte indefinido")
        << "WIN1252" << QByteArray("JOS\x81") << QStringLiteral("<nada>");
    // An empty code page is expected to decode as WIN1252.
    QTest::newRow("padrão é WIN1252") << QString() << QByteArray("A\xC7\xC3O") << QStringLiteral("AÇÃO");
    QTest::newRow("ISO8859_1") << "ISO8859_1" << QByteArray("A\xC7\x81") << QStringLiteral("AÇ\u0081");
    QTest::newRow("UTF8") << "UTF8" << QByteArray("A\xC3\x87") << QStringLiteral("AÇ");
    QTest::newRow("UTF8 inválido") << "UTF8" << QByteArray("A\xC7") << QStringLiteral("<nada>");
}

void TesteDados::textosSemConjuntoNaPaginaDoEscritorio()
{
    QFETCH(QString, pagina);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    // The environment variable is saved first and restored at the end of the test, so the next
    // data row sees the earlier setting.
    const QByteArray antes = qgetenv(CodificacaoTextos::VariavelConjunto);
    qputenv(CodificacaoTextos::VariavelConjunto, pagina.toUtf8());
    // An empty optional becomes "<nada>" so that it can be compared with the table's marker.
    const std::optional<QString> lido = CodificacaoTextos::Decodificar(bytes.constData(), bytes.size());
    QCOMPARE(lido.value_or(QStringLiteral("<nada>")), texto);
    // The database round trip runs only for bytes that decode.
    if (texto != QLatin1String("<nada>")) {
        // Written through the column's placeholder, the same bytes are stored.
        OperadorTeste operador;
        BancoTeste banco;
        banco.executar("CREATE TABLE SEM_CONJUNTO (T VARCHAR(20) CHARACTER SET NONE)");
        // Sql::Insercao builds the insert with a placeholder for T. The decoded text is bound, and
        // the engine converts it into the column's bytes.
        Sql::Executar(Sql::Insercao(QStringLiteral("SEM_CONJUNTO"), {QStringLiteral("T")}), {texto});
        // IGUAIS counts the rows whose raw octets equal the hex of the original bytes, so 1 proves
        // the stored bytes match the input and not just the text read back.
        RowSet r =
            RowSet::abrir(QStringLiteral("SELECT T, (SELECT COUNT(*) FROM SEM_CONJUNTO WHERE "
                                         "CAST(T AS VARCHAR(20) CHARACTER SET OCTETS) = x'%1') AS IGUAIS "
                                         "FROM SEM_CONJUNTO")
                              .arg(QString::fromLatin1(bytes.toHex())));
        r.first();
        QCOMPARE(r.texto(QStringLiteral("T")), texto);
        QCOMPARE(r.inteiro(QStringLiteral("IGUAIS")), 1);
    }
    qputenv(CodificacaoTextos::VariavelConjunto, antes);
}

void TesteDados::rowSetLocateFiltroEOrdem()
{
    RowSet r = RowSet::vazio({"UG", "UO", "VALOR"});
    r.adicionarLinha({"2", "B", 3.0});
    r.adicionarLinha({"1", "A", 1.0});
    r.adicionarLinha({"2", "A", 2.0});
    r.adicionarLinha({"1", "A", 9.0});
    // Sorting by UG and then UO is expected to be stable: the two "1A" rows keep their insertion
    // order, 1 before 9.
    r.ordenar({"UG", "UO"});
    QStringList ordem;
    for (r.first(); !r.eof(); r.next())
        ordem << r.texto("UG") + r.texto("UO") + QString::number(r.flutuante("VALOR"));
    QCOMPARE(ordem, QStringList({"1A1", "1A9", "2A2", "2B3"})); // stable
    // A key with an unknown column throws.
    QVERIFY_THROWS_EXCEPTION(Falha, r.ordenar({"UG", "NAO_EXISTE"}));

    // The cursor is put on the second row, value 9, so it can be seen whether a failed locate
    // moves it.
    r.first();
    r.next();
    QVERIFY(!r.locate({"UG", "UO"}, {"3", "A"}));
    QCOMPARE(r.flutuante("VALOR"), 9.0); // not found: cursor stays
    // A successful locate searches from the start in the current order and lands on the first
    // matching row, 1.0, not on the current one.
    QVERIFY(r.locate({"UG", "UO"}, {"1", "A"}));
    QCOMPARE(r.flutuante("VALOR"), 1.0); // the first row of the key
    QVERIFY(r.locate({"UO"}, {"B"}));
    QCOMPARE(r.texto("UG"), QStringLiteral("2"));

    // The filter keeps the rows whose first column is "2". Locate only sees those rows, so key "1"
    // is not found while the filter is on.
    r.filtrar([](const RowSet &s, int l) { return s.textoEm(l, 0) == QLatin1String("2"); });
    QCOMPARE(r.recordCount(), 2);
    QVERIFY(!r.locate({"UG"}, {"1"}));
    // semFiltro brings back all four rows.
    r.semFiltro();
    QCOMPARE(r.recordCount(), 4);
    // Moving next past the last row sets eof, and reading any field there gives a null value.
    r.last();
    r.next();
    QVERIFY(r.eof());
    QVERIFY(r.valor("UG").isNull());
}

// A name finds the first column so named whatever the case of either; a name no column has is -1.
void TesteDados::rowSetAchaColunaEmQualquerCaixa()
{
    // "Matricula" and "matricula" both appear, so the lookup must return the first one, 0. "Único"
    // checks that case folding also covers accented letters.
    const RowSet r = RowSet::vazio({"Matricula", "NOME", "matricula", "Único"});
    const QList<std::pair<QString, int>> casos = {{"matricula", 0}, {"MATRICULA", 0}, {"mAtRiCuLa", 0},
                                                  {"nome", 1},      {"Nome", 1},      {"único", 3},
                                                  {"ÚNICO", 3},     {"cpf", -1}};
    for (const auto &[nome, coluna] : casos)
        QCOMPARE(r.indiceCampo(nome), coluna);
}

void TesteDados::falhaAoLerLinhaChegaComoFalha()
{
    OperadorTeste operador;
    BancoTeste banco;
    // CDSETOR holds text that cannot be compared with the number 0. The error only appears when
    // the engine evaluates the row, and abrir must still report it as a Falha.
    banco.inserir("KVB006JAN", {{"CDSETOR", "0A1"}});
    QVERIFY_THROWS_EXCEPTION(Falha,
                             RowSet::abrir(QStringLiteral("SELECT * FROM KVB006JAN WHERE cdsetor = 0")));
}

// The operator's text stays the engine's; the statement and the values it ran with travel beside it.
void TesteDados::falhaLevaComandoEValores_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("valores");
    // There is one row per path that can fail: the prepare fails on an unknown column, the exec
    // fails on a value the column rejects, a prepared Comando fails in the same way, and a RowSet
    // fails as in the test above.
    QTest::newRow("prepare") << "Executar"
                             << "INSERT INTO KVB020 (NAO_EXISTE) VALUES (?)" << QVariantList{1};
    QTest::newRow("exec") << "Executar"
                          << "INSERT INTO KVB020 (ANO) VALUES (?)" << QVariantList{"20245"};
    QTest::newRow("prepared once") << "Comando"
                                   << "INSERT INTO KVB020 (ANO) VALUES (?)" << QVariantList{"20245"};
    QTest::newRow("row set") << "RowSet"
                             << "SELECT * FROM KVB006JAN WHERE cdsetor = 0 AND 1 = ?" << QVariantList{1};
}

void TesteDados::falhaLevaComandoEValores()
{
    QFETCH(QString, via);
    QFETCH(QString, sql);
    QFETCH(QVariantList, valores);
    OperadorTeste operador;
    BancoTeste banco;
    banco.inserir("KVB006JAN", {{"CDSETOR", "0A1"}});
    try {
        if (via == QLatin1String("Comando"))
            Sql::Comando(sql).executar(valores);
        else if (via == QLatin1String("RowSet"))
            RowSet::abrir(sql, valores);
        else
            Sql::Executar(sql, valores);
        // Reaching this line means no exception was thrown, which is a failure in itself.
        QFAIL("the statement should have failed");
    } catch (const Falha &f) {
        // Falha keeps the exact statement and the bound values, while its message holds only the
        // engine's text without the SQL.
        QCOMPARE(f.comando(), sql);
        QCOMPARE(f.valores(), valores);
        QVERIFY(!f.mensagem().contains(sql));
    }
}

void TesteDados::registroSqlMostraComandoValoresETempo()
{
    OperadorTeste operador;
    BancoTeste banco;
    // A row with 2023 is inserted before logging is turned on, so that only the SELECT is logged.
    Sql::Executar(QStringLiteral("INSERT INTO KVB020 (ANO) VALUES (?)"), {QStringLiteral("2023")});
    AtivarRegistroSql(true);
    // The expected log line holds the elapsed time in milliseconds with three decimals, then the
    // statement with each run of whitespace made into one space, then the values in quotes. For
    // example, "SELECT ANO\n  FROM KVB020\n WHERE ANO = ?" becomes "SELECT ANO FROM KVB020 WHERE
    // ANO = ?".
    QTest::ignoreMessage(QtInfoMsg,
                         QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{3} ms \\| SELECT ANO FROM KVB020 "
                                                           "WHERE ANO = \\? \\| valores: '2023'$")));
    RowSet::abrir(QStringLiteral("SELECT ANO\n  FROM KVB020\n WHERE ANO = ?"), {QStringLiteral("2023")});
    AtivarRegistroSql(false);
    // From here on any warning fails the test, which checks the query run after logging was turned
    // off.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    RowSet::abrir(QStringLiteral("SELECT ANO FROM KVB020"));
}

void TesteDados::transacaoDesfeitaSemCommit()
{
    OperadorTeste operador;
    BancoTeste banco;
    // The econtas.db category is turned on so that the informational rollback messages are emitted
    // and can be matched.
    QLoggingCategory::setFilterRules(QStringLiteral("econtas.db=true"));
    QTest::ignoreMessage(QtInfoMsg, "Transação desfeita: a ação terminou sem confirmá-la.");
    {
        // This transaction leaves scope without commit, so it must be rolled back with the message
        // for an unconfirmed action.
        Sql::Transacao t;
        Sql::Executar(QStringLiteral("INSERT INTO KVB020 (ANO) VALUES ('2024')"));
    }
    QTest::ignoreMessage(QtInfoMsg, "Transação desfeita: a ação terminou com uma falha ou foi interrompida.");
    try {
        // Leaving scope through an exception gives the other message, the one for a failure or an
        // interruption.
        Sql::Transacao t;
        Sql::Executar(QStringLiteral("INSERT INTO KVB020 (ANO) VALUES ('2024')"));
        throw Falha(QStringLiteral("falha no meio"));
    } catch (const Falha &) {
    }
    // The filter rules are reset so that the remaining steps do not depend on the category.
    QLoggingCategory::setFilterRules(QString());
    // Both inserts were rolled back, and only the committed one below counts.
    QCOMPARE(banco.contar("KVB020"), 0);
    {
        Sql::Transacao t;
        Sql::Executar(QStringLiteral("INSERT INTO KVB020 (ANO) VALUES ('2024')"));
        t.commit();
    }
    QCOMPARE(banco.contar("KVB020"), 1);
}

void TesteDados::verificaSeTabelaExiste()
{
    OperadorTeste operador;
    // The fixture is built with "JAN", so KVB001JAN exists and KVB001FEV does not. The name is
    // matched without regard to case.
    BancoTeste banco({"JAN"});
    QVERIFY(TComandosSql::VerificaSeTabelaExiste(QStringLiteral("kvb001jan")));
    QVERIFY(TComandosSql::VerificaSeTabelaExiste(QStringLiteral("KVB001JAN")));
    QVERIFY(!TComandosSql::VerificaSeTabelaExiste(QStringLiteral("kvb001fev")));
    // A name carrying quotes and a condition must simply not be found. No message may reach the
    // operator on the way.
    QVERIFY(!TComandosSql::VerificaSeTabelaExiste(QStringLiteral("x' OR '1'='1")));
    QVERIFY(operador.mensagens.isEmpty());
}

void TesteDados::conexaoFalhaMostraMensagensEmOrdem()
{
    OperadorTeste operador;
    // The path does not exist, so the connection is invalid, yet the user, the driver and the
    // connection name still return their defaults.
    TConexao conexao(QStringLiteral("/nao/existe/banco.fdb"));
    QVERIFY(!conexao.getConexao().isValid());
    QCOMPARE(conexao.Usuario(), QStringLiteral("SYSDBA"));
    QCOMPARE(conexao.Driver(), QStringLiteral("FB"));
    QCOMPARE(conexao.Conexao(), QStringLiteral("FDConn"));
    // There are exactly two messages, in this order: first the error that names the path, then the
    // warning with the fixed title and text.
    QCOMPARE(operador.mensagens.size(), 2);
    QCOMPARE(operador.mensagens[0].tipo, QStringLiteral("mensagem"));
    QVERIFY(
        operador.mensagens[0].texto.startsWith(QStringLiteral("Não foi possível efetuar a conexão. Erro: ")));
    QVERIFY(operador.mensagens[0].texto.contains(QStringLiteral("/nao/existe/banco.fdb")));
    QCOMPARE(operador.mensagens[1],
             (OperadorTeste::Mensagem{"aviso", "Tovrin Sistemas - E-Contas",
                                      "Conexão não estabelecida, contate a Tovrin Sistemas!"}));
}

// The clerk reads what to do; the engine's own words go with it as the details.
void TesteDados::conexaoFalhaDizACausaEmPortugues_data()
{
    // An empty value means no file is written, so the path is missing rather than invalid.
    QTest::addColumn<QByteArray>("conteudo"); // of the file named as the database; none: no file
    QTest::addColumn<QString>("causa");       // %1: the file
    const QString naoEBanco =
        QStringLiteral("O arquivo %1 não é um banco de dados Firebird que este programa "
                       "possa abrir. Verifique o caminho do banco.");
    QTest::newRow("arquivo que não existe")
        << QByteArray()
        << QStringLiteral("O arquivo do banco de dados %1 não foi encontrado. Verifique o caminho do banco.");
    QTest::newRow("arquivo curto") << QByteArray("não sou um banco\n") << naoEBanco;
    // 64 KiB of bytes made by a formula, so the file is long enough to be read and is still not a
    // database.
    QByteArray ruido(64 * 1024, '\0');
    for (int i = 0; i < ruido.size(); ++i)
        ruido[i] = char((i * 7919) % 251);
    QTest::newRow("arquivo de outro tipo") << ruido << naoEBanco;
}

void TesteDados::conexaoFalhaDizACausaEmPortugues()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, causa);
    OperadorTeste operador;
    // QTemporaryDir deletes the folder and the file when the test ends.
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("banco.fdb"));
    if (!conteudo.isEmpty()) {
        QFile arquivo(banco);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }
    TConexao conexao(banco);
    QCOMPARE(operador.mensagens.size(), 2);
    // The first message is the fixed prefix followed by the cause with the file's path filled in.
    // The engine's text goes in the details, which must also name the file.
    QCOMPARE(operador.mensagens[0].texto,
             QStringLiteral("Não foi possível efetuar a conexão. Erro: ") + causa.arg(banco));
    QVERIFY2(operador.mensagens[0].detalhes.contains(banco), qPrintable(operador.mensagens[0].detalhes));
}

// The embedded engine of another process holds the file: the batch command says so, and with
// --detalhes also the engine's words.
void TesteDados::bancoAbertoPorOutroPrograma()
{
    OperadorTeste operador;
    // This process keeps the database open through its embedded engine, so the batch run finds the
    // file locked.
    BancoTeste banco; // this process holds it
    const ExecucaoLote lote = ExecutarLote({banco.caminho(), "2024", "ana", "meses", "--detalhes"});
    // The batch ends with exit code 1. With --detalhes its error output adds the engine's lock
    // error after the Portuguese cause.
    QCOMPARE(lote.saida, 1);
    QVERIFY2(lote.erros.contains("Não foi possível efetuar a conexão. Erro: O arquivo do banco de dados " +
                                 banco.caminho() + " está aberto por outro programa neste computador"),
             qPrintable(lote.erros));
    QVERIFY2(lote.erros.contains("Detalhes: I/O error during \"lock\" operation for file"),
             qPrintable(lote.erros));
}

// The zone is named only when none is, and the C library's local time stays what it was.
void TesteDados::fusoHorarioDoProcesso()
{
    // Whether TZ was set and its value are both saved, so the end of the test can restore the
    // exact earlier state.
    const bool tinha = qEnvironmentVariableIsSet("TZ");
    const QByteArray anterior = qgetenv("TZ");
    const auto deslocamentoLocal = [] {
        const std::time_t agora = std::time(nullptr);
        std::tm local{};
        localtime_r(&agora, &local);
        // tm_gmtoff is the offset from UTC in seconds for the current moment in local time.
        return local.tm_gmtoff;
    };
    // With TZ unset and tzset called, the C library reads the system's default zone. That offset
    // is the reference.
    qunsetenv("TZ");
    tzset();
    const long semTZ = deslocamentoLocal();
    // With TZ unset, FixarFusoHorarioDoProcesso names the system zone file explicitly. The local
    // offset must stay the same as before.
    FixarFusoHorarioDoProcesso();
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    QCOMPARE(deslocamentoLocal(), semTZ);
    // When TZ is already set, the function leaves it as it is.
    qputenv("TZ", QByteArrayLiteral("America/Belem"));
    FixarFusoHorarioDoProcesso();
    QCOMPARE(qgetenv("TZ"), QByteArray("America/Belem"));
    if (tinha)
        qputenv("TZ", anterior);
    else
        qunsetenv("TZ");
    // tzset is called again so that the C library reloads the restored zone.
    tzset();
}

// Values stay where they were put across the pieces' edges, the first piece included.
void TesteDados::vetorEmPedacos()
{
    VetorEmPedacos<qint64> v;
    // Each value is three times its index, so any value placed at the wrong index shows up in the
    // checks.
    for (qint64 i = 0; i < 100000; ++i)
        v.push_back(i * 3);
    QCOMPARE(v.size(), size_t(100000));
    // The indices checked are the first, the last, and those on either side of 32768 and 65536.
    for (qint64 i : {0, 1, 32767, 32768, 32769, 65535, 65536, 99999})
        QCOMPARE(v[size_t(i)], i * 3);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TesteDados)
#include "test_dados.moc"
