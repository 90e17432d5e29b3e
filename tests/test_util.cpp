// Competence codes, CNPJ formatting, digit extraction and event-code conversion.
#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "support/OperadorTeste.h"

#include <QtTest>

class TesteUtil : public QObject {
    Q_OBJECT
private slots:
    void conversoesDeTexto_data();
    void conversoesDeTexto();
    void codigoItemRemuneratorio_data();
    void codigoItemRemuneratorio();
    void strIntTov_data();
    void strIntTov();
    void errosDeConversao();
    void caixasPassamPeloOperador();
    void vazioOuNulo();
    void codigosComparadosComoOBanco_data();
    void codigosComparadosComoOBanco();
};

void TesteUtil::conversoesDeTexto_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("legenda março") << "RetornaCompetenciaSelecionada"
                                   << "Março de 2020"
                                   << "MAR";
    QTest::newRow("legenda setembro") << "RetornaCompetenciaSelecionada"
                                      << "Setembro de 2021"
                                      << "SET";
    QTest::newRow("minúsculas") << "RetornaCompetenciaSelecionada"
                                << "setembro"
                                << "SET";
    // With two abbreviations the expected answer is the second one, JAN from DEZ-JAN.
    QTest::newRow("duas abreviações: a do mês anterior") << "RetornaCompetenciaSelecionada"
                                                         << "DEZ-JAN"
                                                         << "JAN";
    QTest::newRow("13º salário") << "RetornaCompetenciaSelecionada"
                                 << "13º salário"
                                 << "";
    QTest::newRow("número da competência") << "RetornaNumeroCompetenciaSelecionada"
                                           << "122020"
                                           << "12";
    QTest::newRow("número de texto curto") << "RetornaNumeroCompetenciaSelecionada"
                                           << "1"
                                           << "1";
    QTest::newRow("dez") << "RetornaNumeroMesCompetencia"
                         << "dez"
                         << "12";
    QTest::newRow("sem mês") << "RetornaNumeroMesCompetencia"
                             << "XYZ"
                             << "";
    // Months 12 and 01 are expected to give 132 and 121, while months 00 and 13 give empty.
    QTest::newRow("tovrin dezembro") << "retornaCompetenciaDeAcordoComTovrin"
                                     << "122020"
                                     << "132";
    QTest::newRow("tovrin janeiro") << "retornaCompetenciaDeAcordoComTovrin"
                                    << "012020"
                                    << "121";
    QTest::newRow("tovrin 00") << "retornaCompetenciaDeAcordoComTovrin"
                               << "002020"
                               << "";
    QTest::newRow("tovrin 13") << "retornaCompetenciaDeAcordoComTovrin"
                               << "132020"
                               << "";
    QTest::newRow("texto CC1") << "RetornaCompetenciaTexto"
                               << "CC1"
                               << "MARÇO";
    QTest::newRow("texto sem prefixo") << "RetornaCompetenciaTexto"
                                       << "JAN"
                                       << "";
    QTest::newRow("número LC2") << "RetornaCompetenciaNumero"
                                << "LC2"
                                << "12";
    QTest::newRow("número ac1 minúsculo") << "RetornaCompetenciaNumero"
                                          << "ac1"
                                          << "01";
    QTest::newRow("cnpj") << "FormataCNPJ"
                          << "12345678000195"
                          << "12.345.678/0001-95";
    QTest::newRow("cnpj vazio") << "FormataCNPJ"
                                << ""
                                << "";
    // A seven-digit input still gets every separator at its fixed place, with nothing padded, so
    // no length check is expected before formatting.
    QTest::newRow("cnpj curto") << "FormataCNPJ"
                                << "1234567"
                                << "12.345.67/-";
}

void TesteUtil::conversoesDeTexto()
{
    QFETCH(QString, funcao);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    // Maps a row's function name to the free function to call, so one body serves every
    // QString-to-QString conversion; a new row's name must be one of these keys.
    const QHash<QString, QString (*)(const QString &)> funcoes = {
        {"RetornaCompetenciaSelecionada", RetornaCompetenciaSelecionada},
        {"RetornaNumeroCompetenciaSelecionada", RetornaNumeroCompetenciaSelecionada},
        {"RetornaNumeroMesCompetencia", RetornaNumeroMesCompetencia},
        {"retornaCompetenciaDeAcordoComTovrin", retornaCompetenciaDeAcordoComTovrin},
        {"RetornaCompetenciaTexto", RetornaCompetenciaTexto},
        {"RetornaCompetenciaNumero", RetornaCompetenciaNumero},
        {"FormataCNPJ", FormataCNPJ},
    };
    QCOMPARE(funcoes.value(funcao)(entrada), esperado);
}

void TesteUtil::codigoItemRemuneratorio_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("item");
    // Two-character codes map to three-digit items, such as A5 to 105 or 07 to 007. One- and
    // three-character codes give empty. The two-character codes a5 and -1 come back unchanged.
    const QList<QPair<QString, QString>> casos = {
        {"A5", "105"}, {"Ç1", "331"}, {"07", "007"}, {"K3", "903"}, {"YA", "908"}, {"YB", "909"},
        {"YC", "911"}, {"Y7", "927"}, {"W2", "912"}, {"L1", "201"}, {"Z9", "329"}, {"A", ""},
        {"ABC", ""},   {"a5", "a5"},  {"", ""},      {"-1", "-1"},
    };
    for (const auto &[codigo, item] : casos)
        QTest::newRow(qPrintable(codigo.isEmpty() ? QStringLiteral("vazio") : codigo)) << codigo << item;
}

void TesteUtil::codigoItemRemuneratorio()
{
    QFETCH(QString, codigo);
    QFETCH(QString, item);
    QCOMPARE(CalculaCodigo_ItemRemuneratorio(codigo), item);
}

void TesteUtil::strIntTov_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("valor");
    // Only digits count: s/n has none and gives 0, and 2024.001/55 becomes 202400155. Twelve
    // digits still fit in qint64.
    QTest::newRow("vazio") << "" << qint64(0);
    QTest::newRow("s/n") << "s/n" << qint64(0);
    QTest::newRow("1/2-3") << "1/2-3" << qint64(123);
    QTest::newRow("doze dígitos") << "123456789012" << qint64(123456789012LL);
    QTest::newRow("processo") << "2024.001/55" << qint64(202400155);
}

void TesteUtil::strIntTov()
{
    QFETCH(QString, texto);
    QFETCH(qint64, valor);
    QCOMPARE(StrIntTov(texto), valor);
}

void TesteUtil::errosDeConversao()
{
    // Non-digit month text, and a twenty-digit number past the qint64 range, are both expected to
    // throw Falha rather than return a value.
    QVERIFY_THROWS_EXCEPTION(Falha, retornaCompetenciaDeAcordoComTovrin(QStringLiteral("ab2020")));
    QVERIFY_THROWS_EXCEPTION(Falha, StrIntTov(QStringLiteral("99999999999999999999")));
}

void TesteUtil::caixasPassamPeloOperador()
{
    // OperadorTeste takes the place of the message boxes. Confirmations get its queued answers in
    // order, true then false, and every message is recorded.
    OperadorTeste operador;
    operador.responder({true, false});
    MensagemInformacao(QStringLiteral("olá"));
    QVERIFY(MensagemDeComfirmacao(QStringLiteral("sim?")));
    QVERIFY(!MensagemDeComfirmacao(QStringLiteral("não?")));
    // This third confirmation finds the queue empty and is expected to answer false.
    QVERIFY(!MensagemDeComfirmacao(QStringLiteral("sem resposta: não")));
    // Four records are expected: the one information box and three confirmations.
    QCOMPARE(operador.mensagens.size(), 4);
    QCOMPARE(operador.mensagens[0].titulo, QStringLiteral("INFORMAÇÃO"));
    QCOMPARE(operador.mensagens[1].titulo, QStringLiteral("CONFIRMAÇÃO"));
    QCOMPARE(operador.textos().first(), QStringLiteral("olá"));
}

void TesteUtil::vazioOuNulo()
{
    // Only a null QVariant or a null QString counts; a single space and the integer zero do not.
    QVERIFY(SeForVazioOuNulo(QVariant()));
    QVERIFY(SeForVazioOuNulo(QString()));
    QVERIFY(!SeForVazioOuNulo(QStringLiteral(" ")));
    QVERIFY(!SeForVazioOuNulo(0));
}

// Builds main without a GUI application. The slots defined after it still run, since the class
// declares them all.
QTEST_GUILESS_MAIN(TesteUtil)
void TesteUtil::codigosComparadosComoOBanco_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<bool>("certos");
    // Repeating the same code, such as 001 or b2 twice, is expected to pass. Lowercase and accents
    // pass too when no other code differs from them only by case or accent.
    QTest::newRow("dígitos e maiúsculas") << QStringList{"001", "A2", "001", "B2"} << true;
    QTest::newRow("minúsculas e acentos sem par") << QStringList{"b2", "A2", "ção1", "b2"} << true;
    // One code under a case- or accent-blind collation, two under a binary one: whichever comes first.
    QTest::newRow("minúscula depois da maiúscula") << QStringList{"B2", "b2"} << false;
    QTest::newRow("maiúscula depois da minúscula") << QStringList{"b2", "B2"} << false;
    QTest::newRow("com e sem acento") << QStringList{"ação", "ACAO"} << false;
    // Being lowercase is not enough to pass: ab and aB still differ only by case.
    QTest::newRow("duas minúsculas que só a caixa separa") << QStringList{"ab", "aB"} << false;
    // Blanks and signs each collation places its own way.
    QTest::newRow("branco no meio") << QStringList{"A 2"} << false;
    QTest::newRow("sinal") << QStringList{"A-2"} << false;
}

// A code is compared in the program only while every collation would join it as the program does.
void TesteUtil::codigosComparadosComoOBanco()
{
    QFETCH(QStringList, codigos);
    QFETCH(bool, certos);
    CodigosDaLeitura lidos;
    bool todos = true;
    for (const QString &codigo : codigos)
        todos = lidos.anotar(codigo) && todos;
    QCOMPARE(todos, certos);
}

#include "test_util.moc"
