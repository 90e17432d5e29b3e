// The record objects and their writer: column mapping, NULL and date rules, updates by key, the value
// lookup, the complementary-sheet table and the failure texts.
#include "common/Falha.h"
#include "db/Sql.h"
#include "dominio/TiposDeRegistro.h"
#include "econtas/InsercaoEmBlocos.h"
#include "econtas/TabelasTrabalho.h"
#include "econtas/uEcontasController.h"
#include "export/TiposRegistro.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Builds a DataDias from a calendar date and an optional time; with hour and minute left at zero
// it gives midnight, which is how every key date is set unless a test needs a time of day to tell
// 041's keys apart or to show 043 dropping it.
DataDias Dia(int ano, int mes, int dia, int hora = 0, int minuto = 0)
{
    return DataParaDias(QDateTime(QDate(ano, mes, dia), QTime(hora, minuto)));
}

// Reads an amount from its decimal text; the writer keeps four decimals, so "123.4567" comes back
// as 1234567 ten-thousandths and "8.25" reads back from the table as 8.2500.
Dinheiro D(const char *texto)
{
    return Dinheiro::deTexto(QString::fromLatin1(texto));
}

// A 043 item with every key column but the event code fixed to the values shared across these
// tests (matricula 123, payment type 1, 31/03/2024 at midnight), so items differ only by event
// code unless a test changes more; tipograt, codgrat and desconto stay at their defaults, which
// land as 0, 0 and F.
TEContas43 Item(const QString &codevento, const char *valor)
{
    TEContas43 r;
    r.Setcompetencia("032024");
    r.Setcnpj("11222333000144");
    r.Setug("00101");
    r.Setuo("00201");
    r.Setmatricula("123");
    r.Settipopagto(1);
    r.Setdtpagto(Dia(2024, 3, 31));
    r.Setcodevento(codevento);
    r.Setvalor(D(valor));
    return r;
}

// A 041 payment on the same key as Item but with the date given, so a test can vary the time of
// day or pass 0 for a payment without date.
TEContas41 Pagamento(DataDias dtpagto)
{
    TEContas41 r;
    r.Setcompetencia("032024");
    r.Setcnpj("11222333000144");
    r.Setug("00101");
    r.Setuo("00201");
    r.Setmatricula("123");
    r.Settipopagto(1);
    r.Setdtpagto(dtpagto);
    return r;
}

// A KVB020 row for sheet CC1 of March 2024; only the general flag varies, and the complementary
// tests show it is not part of the row's key.
TEcontasComplementares Folha(const QString &geral)
{
    TEcontasComplementares r;
    r.Setano("2024");
    r.Setnummes("03");
    r.Setmes("CC1");
    r.Setcnpj("11222333000144");
    r.Setgeral(geral);
    return r;
}

// VALOR is cast to text so the comparison sees the stored decimals (8.2500, not a float), and the
// order by event code keeps the expected list stable.
const QString Sql043 =
    QStringLiteral("SELECT CODEVENTO, DTPAGTO, TIPOGRAT, CODGRAT, DESCONTO, "
                   "CAST(VALOR AS VARCHAR(30)) AS VALOR FROM ECONTAS_043 ORDER BY CODEVENTO");

} // namespace

// Each slot opens its own OperadorTeste and BancoTeste, so no state passes from one test to the
// next.
class TesteController : public QObject {
    Q_OBJECT
private slots:
    void registrosComecamNosPadroes();
    void item043NulosEDesconto_data();
    void item043NulosEDesconto();
    void colunasDeCadaRegistro();
    void regrasDeDatas();
    void atualizacoesMudamSoALinhaDaChave();
    void valorDoEventoCasoExista();
    void complementaresInsereAtualizaEDeleta();
    void falhasComPrefixo();
    void descricaoDasTabelas_data();
    void descricaoDasTabelas();
    void tiposDeRegistroEmCadaLugar();
    void linhaIncompletaNaoSeGrava();
    void insercoesEmBlocos();
    void blocoCheioDeCadaTabela();
    void blocosGravamComoInsercoesSimples();
    void falhaNoMeioDeUmBloco();
};

// Defaults of a fresh record: empty texts, zero integers, a zero amount and a date of 0.0, the
// value the writer treats as "no date" in most tables.
void TesteController::registrosComecamNosPadroes()
{
    TEContas43 item;
    QVERIFY(item.uo().isEmpty() && item.desconto().isEmpty());
    QCOMPARE(item.codgrat(), 0);
    QCOMPARE(item.tipograt(), 0);
    QVERIFY(item.valor().eZero());
    QCOMPARE(item.dtpagto(), 0.0);
    // Setting a text on the copy shows setters keep spaces as given; trimming, if any, is not the
    // record's job.
    TEContas43 copia = item;
    copia.Setdesconto(" x ");
    QCOMPARE(copia.desconto(), QStringLiteral(" x ")); // stored unchanged
}

// -1 in tipograt or codgrat is written as NULL, each column on its own, while an empty desconto is
// written as F; 0 stays 0, so only -1 means absent.
void TesteController::item043NulosEDesconto_data()
{
    QTest::addColumn<int>("tipograt");
    QTest::addColumn<int>("codgrat");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("-1 e vazio") << -1 << -1 << ""
                                << "TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=F";
    QTest::newRow("zeros") << 0 << 0 << ""
                           << "TIPOGRAT=0|CODGRAT=0|DESCONTO=F";
    QTest::newRow("valores") << 3 << 12 << "T"
                             << "TIPOGRAT=3|CODGRAT=12|DESCONTO=T";
    QTest::newRow("só codgrat nulo") << 99 << -1 << "F"
                                     << "TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F";
}

void TesteController::item043NulosEDesconto()
{
    QFETCH(int, tipograt);
    QFETCH(int, codgrat);
    QFETCH(QString, desconto);
    QFETCH(QString, esperado);
    OperadorTeste operador;
    BancoTeste banco;
    TEContas43 item = Item("07", "1.5");
    item.Settipograt(tipograt);
    item.Setcodgrat(codgrat);
    item.Setdesconto(desconto);
    // A temporary controller is enough: the insert goes straight to the table, and the test reads
    // ECONTAS_043 back as "COLUMN=value" text.
    TEcontasController().InserirEcontas_043(item);
    QCOMPARE(banco.linhas("SELECT TIPOGRAT, CODGRAT, DESCONTO FROM ECONTAS_043"), QStringList{esperado});
}

// Each record's setters are called in an order unlike the table's, and SELECT * shows the columns
// in table order, so a swapped mapping fails here.
void TesteController::colunasDeCadaRegistro()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;

    TEContas10 r10;
    r10.Setcnpj("C");
    r10.Setcodtcm("T");
    // The apostrophe and accent check that texts are bound or quoted so they arrive unchanged.
    r10.Setdescricao("Prefeitura d'Água");
    r10.Setug("00101");
    r10.Setcompetencia("032024");
    r10.Settipo("1");
    controller.InserirEcontas_010(r10);
    QCOMPARE(banco.linhas("SELECT * FROM ECONTAS_010"),
             QStringList{"COMPETENCIA=032024|CNPJ=C|UG=00101|DESCRICAO=Prefeitura d'Água|TIPO=1|CODTCM=T"});

    TEContas20 r20;
    r20.Setuo("00201");
    r20.Setcnpj("C");
    r20.Setcodtcm("T");
    r20.Setdescricao("Secretaria");
    r20.Setug("00101");
    r20.Setcompetencia("032024");
    r20.Settipo("2");
    controller.InserirEcontas_020(r20);
    QCOMPARE(banco.linhas("SELECT * FROM ECONTAS_020"),
             QStringList{"COMPETENCIA=032024|CNPJ=C|UG=00101|UO=00201|DESCRICAO=Secretaria|TIPO=2|CODTCM=T"});

    TEContas30 r30;
    r30.Setuo("00201");
    r30.Setcnpj("C");
    r30.Setdescricao("Professor");
    r30.Setug("00101");
    r30.Setcodigo("00012");
    r30.Settotvagas(40);
    r30.Setnumato("LEI 12");
    r30.Setdtato(Dia(2010, 5, 2));
    r30.Setcompetencia("032024");
    r30.Settipo("1");
    controller.InserirEcontas_030(r30);
    QCOMPARE(
        banco.linhas("SELECT * FROM ECONTAS_030"),
        QStringList{"COMPETENCIA=032024|CNPJ=C|UG=00101|UO=00201|CODIGO=00012|DESCRICAO=Professor|TIPO=1|"
                    "TOTVAGAS=40|NUMATO=LEI 12|DTATO=02/05/2010 00:00:00"});

    TEContas40 r40;
    r40.Setuo("00201");
    r40.Setcnpj("C");
    r40.Setdtadmissao(Dia(2001, 2, 3));
    r40.Setug("00101");
    r40.Setdtdemissao(Dia(2024, 3, 10));
    r40.Setcpf("12345678901");
    r40.Setpispasep("10987654321");
    r40.Setdtnasc(Dia(1970, 1, 1));
    r40.Setsexo(2);
    r40.Setnome("Maria");
    r40.Setmatricula("123");
    r40.Setcompetencia("032024");
    controller.InserirEcontas_040(r40);
    QCOMPARE(
        banco.linhas("SELECT * FROM ECONTAS_040"),
        QStringList{"COMPETENCIA=032024|CNPJ=C|UG=00101|UO=00201|MATRICULA=123|CPF=12345678901|NOME=Maria|"
                    "SEXO=2|DTNASC=01/01/1970 00:00:00|DTADMISSAO=03/02/2001 00:00:00|"
                    "DTDEMISSAO=10/03/2024 00:00:00|PISPASEP=10987654321"});

    // Amounts read back with four decimals: 250.75 becomes 250.7500, -5 becomes -5.0000 and 0.0001
    // is kept, so nothing is rounded to cents.
    TEContas41 r41 = Pagamento(Dia(2024, 3, 31));
    r41.Setnumproc("P1");
    r41.Setremunbase(D("1000.1234"));
    r41.Setcontribprev(D("110"));
    r41.Settotoutremu(D("0.0001"));
    r41.Settotdesc(D("-5"));
    r41.Setdepir(2);
    r41.Setfundeb(1);
    r41.Setcodcargo("00012");
    r41.Setsituacao(3);
    r41.Setirrf(D("12.5"));
    r41.Settotgratfunc(D("250.75"));
    controller.InserirEcontas_041(r41);
    QCOMPARE(banco.linhas("SELECT COMPETENCIA, CNPJ, UG, UO, MATRICULA, TIPOPAGTO, DTPAGTO, "
                          "CAST(REMUNBASE AS VARCHAR(30)) R, CAST(TOTGRATFUNC AS VARCHAR(30)) G, "
                          "CAST(TOTOUTREMU AS VARCHAR(30)) O, CAST(TOTDESC AS VARCHAR(30)) D, "
                          "CAST(CONTRIBPREV AS VARCHAR(30)) C, CAST(IRRF AS VARCHAR(30)) I, DEPIR, FUNDEB, "
                          "SITUACAO, CODCARGO, NUMPROC FROM ECONTAS_041"),
             QStringList{"COMPETENCIA=032024|CNPJ=11222333000144|UG=00101|UO=00201|MATRICULA=123|TIPOPAGTO=1|"
                         "DTPAGTO=31/03/2024 00:00:00|R=1000.1234|G=250.7500|O=0.0001|D=-5.0000|C=110.0000|"
                         "I=12.5000|DEPIR=2|FUNDEB=1|SITUACAO=3|CODCARGO=00012|NUMPROC=P1"});

    TEContas42 r42;
    r42.Setuo("00201");
    r42.Setcnpj("C");
    r42.Setvalor(D("300.5"));
    r42.Setmotivo("Curso");
    r42.Setug("00101");
    r42.Setnumato("PORT 3");
    r42.Setfim(Dia(2024, 3, 5));
    r42.Setinicio(Dia(2024, 3, 4));
    r42.Setdtato(Dia(2024, 3, 1));
    r42.Setdestino("Belém");
    r42.Setmatricula("123");
    r42.Setcompetencia("032024");
    r42.Setdtpagto(Dia(2024, 3, 6));
    controller.InserirEcontas_042(r42);
    QCOMPARE(
        banco.linhas("SELECT COMPETENCIA, CNPJ, UG, UO, MATRICULA, DTPAGTO, CAST(VALOR AS VARCHAR(30)) V, "
                     "NUMATO, DTATO, MOTIVO, DESTINO, INICIO, FIM FROM ECONTAS_042"),
        QStringList{"COMPETENCIA=032024|CNPJ=C|UG=00101|UO=00201|MATRICULA=123|DTPAGTO=06/03/2024 00:00:00|"
                    "V=300.5000|NUMATO=PORT 3|DTATO=01/03/2024 00:00:00|MOTIVO=Curso|DESTINO=Belém|"
                    "INICIO=04/03/2024 00:00:00|FIM=05/03/2024 00:00:00"});

    // A negative value below one cent checks sign and fourth decimal together.
    TEContas43 r43 = Item("07", "-0.0001");
    r43.Settipograt(2);
    r43.Setcodgrat(15);
    r43.Setdesconto("T");
    controller.InserirEcontas_043(r43);
    QCOMPARE(
        banco.linhas("SELECT COMPETENCIA, CNPJ, UG, UO, MATRICULA, TIPOPAGTO, DTPAGTO, CODEVENTO, TIPOGRAT, "
                     "CAST(VALOR AS VARCHAR(30)) V, CODGRAT, DESCONTO FROM ECONTAS_043"),
        QStringList{"COMPETENCIA=032024|CNPJ=11222333000144|UG=00101|UO=00201|MATRICULA=123|TIPOPAGTO=1|"
                    "DTPAGTO=31/03/2024 00:00:00|CODEVENTO=07|TIPOGRAT=2|V=-0.0001|CODGRAT=15|DESCONTO=T"});

    // An unset text is an empty string in the table, not NULL.
    QCOMPARE(banco.contar("ECONTAS_041", "NUMPROC IS NULL OR CNPJ IS NULL"), 0);
    // A record with no setter called at all still inserts: its texts become empty strings.
    TEContas10 vazio;
    controller.InserirEcontas_010(vazio);
    QCOMPARE(banco.contar("ECONTAS_010", "CNPJ = '' AND DESCRICAO = ''"), 1);
}

// Each table has its own date rule: 043 keeps the day only, 041 keeps the time, 040 and 042 write
// a zero date as NULL, and 030 writes it as day zero.
void TesteController::regrasDeDatas()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;

    // 14:30 is chosen so the tables that drop the time of day show it as 00:00:00.
    const DataDias quinzeDeMarco = Dia(2024, 3, 15, 14, 30);
    controller.InserirEcontas_043(Item("01", "1"));
    TEContas43 semData = Item("02", "1");
    // A date of 0 in a 043 item becomes NULL rather than day zero.
    semData.Setdtpagto(0);
    controller.InserirEcontas_043(semData);
    TEContas43 comHora = Item("03", "1");
    comHora.Setdtpagto(quinzeDeMarco);
    controller.InserirEcontas_043(comHora);
    QCOMPARE(banco.linhas("SELECT CODEVENTO, DTPAGTO FROM ECONTAS_043 ORDER BY CODEVENTO"),
             (QStringList{"CODEVENTO=01|DTPAGTO=31/03/2024 00:00:00", "CODEVENTO=02|DTPAGTO=NULL",
                          "CODEVENTO=03|DTPAGTO=15/03/2024 00:00:00"}));

    controller.InserirEcontas_041(Pagamento(quinzeDeMarco));
    controller.InserirEcontas_041(Pagamento(0));
    QCOMPARE(banco.linhas("SELECT DTPAGTO FROM ECONTAS_041 ORDER BY DTPAGTO NULLS FIRST"),
             (QStringList{"DTPAGTO=NULL", "DTPAGTO=15/03/2024 14:30:00"}));

    // A default TEContas30 leaves DTATO at zero, and this table stores it as 30/12/1899 rather
    // than NULL, unlike the other tables' dates.
    TEContas30 cargo;
    controller.InserirEcontas_030(cargo);
    QCOMPARE(banco.linhas("SELECT DTATO FROM ECONTAS_030"), QStringList{"DTATO=30/12/1899 00:00:00"});

    controller.InserirEcontas_040(TEContas40());
    QCOMPARE(banco.linhas("SELECT DTNASC, DTADMISSAO, DTDEMISSAO FROM ECONTAS_040"),
             QStringList{"DTNASC=NULL|DTADMISSAO=NULL|DTDEMISSAO=NULL"});

    controller.InserirEcontas_042(TEContas42());
    QCOMPARE(banco.linhas("SELECT DTPAGTO, DTATO, INICIO, FIM FROM ECONTAS_042"),
             QStringList{"DTPAGTO=NULL|DTATO=NULL|INICIO=NULL|FIM=NULL"});
}

// Updates must touch only the row with the same key: 041's key holds the payment type and the full
// date and time, a zero date matches the NULL-date row, and a key with no row changes nothing and
// inserts nothing.
void TesteController::atualizacoesMudamSoALinhaDaChave()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;

    const DataDias comHora = Dia(2024, 3, 31, 9, 15);
    // Three rows that differ only by payment type or by date, so a looser key in the update would
    // change more than one of them.
    controller.InserirEcontas_041(Pagamento(comHora));
    TEContas41 outroTipo = Pagamento(comHora);
    outroTipo.Settipopagto(2);
    controller.InserirEcontas_041(outroTipo);
    controller.InserirEcontas_041(Pagamento(0));

    TEContas41 novo = Pagamento(comHora);
    novo.Setremunbase(D("10"));
    novo.Settotgratfunc(D("1"));
    novo.Settotoutremu(D("2"));
    novo.Settotdesc(D("3"));
    novo.Setcontribprev(D("4"));
    novo.Setirrf(D("5"));
    novo.Setdepir(1);
    novo.Setfundeb(1);
    novo.Setsituacao(2);
    novo.Setcodcargo("00009");
    novo.Setnumproc("N");
    controller.Atualizar_041(novo);
    TEContas41 semData = Pagamento(0);
    semData.Setremunbase(D("7"));
    // The zero-date update finds the NULL-date row; every other column takes the record's
    // defaults, as the expected zeros show.
    controller.Atualizar_041(semData);
    TEContas41 inexistente = Pagamento(Dia(2024, 3, 31)); // other time of day: no such key
    inexistente.Setremunbase(D("99"));
    controller.Atualizar_041(inexistente);
    QCOMPARE(
        banco.linhas("SELECT TIPOPAGTO, DTPAGTO, CAST(REMUNBASE AS VARCHAR(20)) R, CAST(TOTGRATFUNC AS "
                     "VARCHAR(20)) G, CAST(TOTOUTREMU AS VARCHAR(20)) O, CAST(TOTDESC AS VARCHAR(20)) D, "
                     "CAST(CONTRIBPREV AS VARCHAR(20)) C, CAST(IRRF AS VARCHAR(20)) I, DEPIR, FUNDEB, "
                     "SITUACAO, CODCARGO, NUMPROC FROM ECONTAS_041 ORDER BY TIPOPAGTO, DTPAGTO NULLS FIRST"),
        (QStringList{
            "TIPOPAGTO=1|DTPAGTO=NULL|R=7.0000|G=0.0000|O=0.0000|D=0.0000|C=0.0000|I=0.0000|DEPIR=0|FUNDEB=0|"
            "SITUACAO=0|CODCARGO=|NUMPROC=",
            "TIPOPAGTO=1|DTPAGTO=31/03/2024 09:15:00|R=10.0000|G=1.0000|O=2.0000|D=3.0000|C=4.0000|I=5.0000|"
            "DEPIR=1|FUNDEB=1|SITUACAO=2|CODCARGO=00009|NUMPROC=N",
            "TIPOPAGTO=2|DTPAGTO=31/03/2024 09:15:00|R=0.0000|G=0.0000|O=0.0000|D=0.0000|C=0.0000|I=0.0000|"
            "DEPIR=0|FUNDEB=0|SITUACAO=0|CODCARGO=|NUMPROC="}));

    controller.InserirEcontas_043(Item("01", "1"));
    controller.InserirEcontas_043(Item("02", "2"));
    TEContas43 mudado = Item("01", "8.25");
    // The update at 17:00 still finds the item stored at midnight; only VALOR changes, since
    // tipograt 5 stays 0 in the row.
    mudado.Setdtpagto(Dia(2024, 3, 31, 17, 0)); // items are keyed by the calendar day
    mudado.Settipograt(5);
    controller.Atualizar_043(mudado);
    // Event 09 has no row, so the update leaves the table with two rows.
    controller.Atualizar_043(Item("09", "100"));
    QCOMPARE(banco.linhas(Sql043),
             (QStringList{
                 "CODEVENTO=01|DTPAGTO=31/03/2024 00:00:00|TIPOGRAT=0|CODGRAT=0|DESCONTO=F|VALOR=8.2500",
                 "CODEVENTO=02|DTPAGTO=31/03/2024 00:00:00|TIPOGRAT=0|CODGRAT=0|DESCONTO=F|VALOR=2.0000"}));
}

// The lookup's text puts each value in quotes, doubles the apostrophe of O'Neil and passes the
// date text as given (month first), then the controller reads VALOR.
void TesteController::valorDoEventoCasoExista()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;
    QCOMPARE(
        TEcontasController::SqlValorEventoCasoExista("032024", "C", "00101", "00201", "O'Neil", "1",
                                                     "03/31/2024", "07"),
        QStringLiteral("SELECT VALOR\n FROM ECONTAS_043\nWHERE COMPETENCIA = '032024'\n  AND CNPJ = 'C'\n"
                       "  AND UG = '00101'\n  AND UO = '00201'\n  AND MATRICULA = 'O''Neil'\n"
                       "  AND TIPOPAGTO = '1'\n  AND DTPAGTO = '03/31/2024'\n  AND CODEVENTO = '07'\n"));

    TEContas43 item = Item("07", "123.4567");
    item.Setmatricula("O'Neil");
    controller.InserirEcontas_043(item);
    controller.InserirEcontas_043(Item("08", "0"));
    // A NULL value on an existing row must read as zero, like a row that does not exist.
    banco.executar("UPDATE ECONTAS_043 SET VALOR = NULL WHERE CODEVENTO = '08'");
    const auto valor = [&](const QString &matricula, const QString &codevento, const QString &data) {
        return controller
            .RetornaValorEventoCasoExista("032024", "11222333000144", "00101", "00201", matricula, "1", data,
                                          codevento)
            .dezMilesimos();
    };
    // 123.4567 read back is 1234567 ten-thousandths; a date one day off, a NULL value and a
    // missing event 09 all give 0.
    QCOMPARE(valor("O'Neil", "07", "03/31/2024"), qint64(1234567));
    QCOMPARE(valor("O'Neil", "07", "03/30/2024"), qint64(0));
    QCOMPARE(valor("123", "08", "03/31/2024"), qint64(0));
    QCOMPARE(valor("123", "09", "03/31/2024"), qint64(0));
}

// Inserting the same sheet twice leaves one row carrying the last flag (T), and another MES makes
// a second row; Deletar matches ano, month, sheet and CNPJ, so a different month removes nothing
// and an empty flag still removes CC1.
void TesteController::complementaresInsereAtualizaEDeleta()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;
    controller.InserirComplementares(Folha("F"));
    controller.InserirComplementares(Folha("T"));
    TEcontasComplementares outra = Folha("F");
    outra.Setmes("CC2");
    controller.InserirComplementares(outra);
    QCOMPARE(banco.linhas("SELECT * FROM KVB020 ORDER BY MES"),
             (QStringList{"ANO=2024|NUMMES=03|MES=CC1|CNPJ=11222333000144|GERAL=T",
                          "ANO=2024|NUMMES=03|MES=CC2|CNPJ=11222333000144|GERAL=F"}));

    TEcontasComplementares ausente = Folha("T");
    ausente.Setnummes("04");
    controller.Deletar(ausente);
    QCOMPARE(banco.contar("KVB020"), 2);
    controller.Deletar(Folha(""));
    QCOMPARE(banco.linhas("SELECT MES FROM KVB020"), QStringList{"MES=CC2"});
    // None of these steps may report anything to the operator.
    QVERIFY(operador.mensagens.isEmpty());
}

void TesteController::falhasComPrefixo()
{
    OperadorTeste operador;
    BancoTeste banco;
    TEcontasController controller;
    // Returns the Falha's message, or an empty string when the action does not throw; any other
    // exception passes through.
    const auto mensagemDe = [](auto &&acao) {
        try {
            acao();
        } catch (const Falha &f) {
            return f.mensagem();
        }
        return QString();
    };

    TEContas43 longo = Item("123", "1"); // CODEVENTO holds two characters
    const QString recusado = mensagemDe([&] { controller.InserirEcontas_043(longo); });
    // The prefix is 28 characters ending in a carriage return, so a size above 28 proves the
    // engine's own text follows it.
    QVERIFY2(recusado.startsWith(QStringLiteral("Error ao inserir e-contas. \r")), qPrintable(recusado));
    QVERIFY(recusado.size() > 28);
    controller.InserirEcontas_043(Item("01", "1")); // the controller is still usable
    QCOMPARE(banco.contar("ECONTAS_043"), 1);

    // Without its table, insert and delete fail with their own prefixes, "inserir" and "deletar".
    banco.executar("DROP TABLE KVB020");
    QVERIFY(mensagemDe([&] {
                controller.InserirComplementares(Folha("T"));
            }).startsWith(QStringLiteral("Error ao inserir e-contas. \r")));
    QVERIFY(mensagemDe([&] {
                controller.Deletar(Folha("T"));
            }).startsWith(QStringLiteral("Error ao deletar e-contas. \r")));
}

// One data row per work table, tagged with the table's name.
void TesteController::descricaoDasTabelas_data()
{
    QTest::addColumn<const TabelaTrabalho *>("tabela");
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas())
        QTest::newRow(qPrintable(tabela->nome())) << tabela;
}

// The key and the export's order name columns of the table; the insert made from the description
// prepares on the database.
void TesteController::descricaoDasTabelas()
{
    QFETCH(const TabelaTrabalho *, tabela);
    OperadorTeste operador;
    BancoTeste banco;
    // Every column named by the key or by the export's order must exist in the table's
    // description.
    for (const QString &coluna : tabela->chave() + tabela->ordemExportacao())
        QVERIFY2(tabela->posicao(coluna) >= 0, qPrintable(coluna));
    // The export's order may name at most one column fewer than the key.
    QVERIFY(tabela->ordemExportacao().size() >= tabela->chave().size() - 1);
    QSqlQuery consulta(QSqlDatabase::database(Sql::NomeConexao));
    // Preparing on the test's connection checks the generated insert against the real table
    // without running it.
    QVERIFY2(consulta.prepare(tabela->sqlInsercao()), qPrintable(consulta.lastError().text()));
}

// The record types are the work tables, in their order, and the file's records between its header and
// trailer.
void TesteController::tiposDeRegistroEmCadaLugar()
{
    // Each work table's name without "ECONTAS_" (ECONTAS_043 gives "043") must match the record
    // types in the same order, and the file's records are those types between "000" and "999".
    QStringList tipos, tabelas, registros;
    for (const char *tipo : TiposDeRegistro)
        tipos << QLatin1String(tipo);
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas())
        tabelas << tabela->nome().mid(QStringLiteral("ECONTAS_").size());
    for (const TipoRegistro &registro : TiposRegistro)
        registros << QLatin1String(registro.tipo);
    QCOMPARE(tabelas, tipos);
    QCOMPARE(registros, QStringList{"000"} + tipos + QStringList{"999"});
}

// A row with a column left unset or a column the table lacks is a fault of the program, named as such.
void TesteController::linhaIncompletaNaoSeGrava()
{
    // Columns are set by chained calls; reading the values checks that all of them are set.
    LinhaTrabalho linha(TabelasTrabalho::Econtas010());
    linha("COMPETENCIA", "032024")("CNPJ", "C")("UG", "00101")("DESCRICAO", "D")("CODTCM", "T");
    // ECONTAS_010 has six columns and TIPO is the one left out, so its name must appear in the
    // message.
    QVERIFY_THROWS_EXCEPTION(Falha, linha.valores());
    try {
        linha.valores();
    } catch (const Falha &f) {
        QCOMPARE(f.mensagem(), QStringLiteral("A coluna TIPO da tabela ECONTAS_010 ficou sem valor."));
    }
    // A column the table does not have is refused when it is set, not later.
    QVERIFY_THROWS_EXCEPTION(Falha, linha("UO", "00201"));
    linha("TIPO", "1");
    QCOMPARE(linha.valores().size(), 6);
    // Values taken by name come in the order asked for, not in the table's order.
    QCOMPARE(linha.valores({"UG", "TIPO"}), (QVariantList{"00101", "1"}));
}

// Grouped rows land exactly as single inserts land them, in the order given: full blocks, then the rest
// when flushed; a statement of the controller that reads the table first sends what is kept.
void TesteController::insercoesEmBlocos()
{
    OperadorTeste operador;
    BancoTeste banco;
    // The block size depends on the table; more than 16 rows is required so the remainder below is
    // worth splitting.
    const int porBloco = TInsercaoEmBlocos::linhasPorBloco(TabelasTrabalho::Econtas043());
    QVERIFY(porBloco > 16);
    // Two full blocks, then a remainder that goes as blocks of the powers of two below and one single insert.
    const int total = 3 * porBloco - 1;
    QList<Dinheiro> valoresLidos;
    const auto gravar = [&](bool agrupar) -> QStringList {
        Sql::Transacao transacao;
        TEcontasController controller;
        if (agrupar)
            controller.AgruparInsercoes();
        for (int i = 0; i < total; ++i) {
            // Event codes cycle through 00 to 99 and the matricula falls from 1000, so each row
            // has its own key; every third item has tipograt -1 so NULLs are mixed into the
            // blocks.
            TEContas43 item = Item(QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')), "1.5");
            item.Setmatricula(QString::number(1000 - i));
            item.Settipograt(i % 3 == 0 ? -1 : 1);
            controller.InserirEcontas_043(item);
        }
        // Reads the value of the last item given, which grouping may still hold; both runs must
        // read 1.5, showing the read sends held rows first.
        const Dinheiro valor = controller.RetornaValorEventoCasoExista(
            "032024", "11222333000144", "00101", "00201", QString::number(1000 - (total - 1)), "1",
            "03/31/2024", QStringLiteral("%1").arg((total - 1) % 100, 2, 10, QLatin1Char('0')));
        valoresLidos << valor;
        // Updates of rows still held: the item and the payment given last.
        controller.InserirEcontas_041(Pagamento(Dia(2024, 3, 31)));
        TEContas43 item = Item(QStringLiteral("%1").arg((total - 1) % 100, 2, 10, QLatin1Char('0')), "4");
        item.Setmatricula(QString::number(1000 - (total - 1)));
        controller.Atualizar_043(item);
        TEContas41 pagamento = Pagamento(Dia(2024, 3, 31));
        pagamento.Setremunbase(D("7"));
        controller.Atualizar_041(pagamento);
        // Sends whatever is still held; without it the commit would miss the last rows.
        controller.DescarregarInsercoes();
        transacao.commit();
        // Rows are read in storage order, then both tables are emptied so the second run starts
        // from the same state; the count expected below is every item plus the single payment.
        const QStringList linhas = banco.linhas("SELECT * FROM ECONTAS_043 ORDER BY RDB$DB_KEY") +
                                   banco.linhas("SELECT * FROM ECONTAS_041 ORDER BY RDB$DB_KEY");
        banco.executar("DELETE FROM ECONTAS_043");
        banco.executar("DELETE FROM ECONTAS_041");
        return linhas;
    };
    const QStringList umaAUma = gravar(false);
    QCOMPARE(umaAUma.size(), total + 1);
    // (the engine's record order follows its pages, not always the order of the inserts)
    const QString ultimoItem = QStringLiteral("|MATRICULA=%1|").arg(1000 - (total - 1));
    // The last item is found by its matricula because storage order may differ from insert order;
    // value() returns an empty string if it is missing, so the check fails instead of reading past
    // the end.
    const qsizetype ultimo = std::find_if(umaAUma.cbegin(), umaAUma.cend(),
                                          [&](const QString &l) { return l.contains(ultimoItem); }) -
                             umaAUma.cbegin();
    QVERIFY2(umaAUma.value(ultimo).contains("|VALOR=4|"), qPrintable(umaAUma.value(ultimo)));
    // The payment is the only 041 row and comes after all 043 rows, so it sits at index total.
    QVERIFY2(umaAUma[total].contains("|REMUNBASE=7|"), qPrintable(umaAUma[total]));
    // Grouping must leave the same rows in the same storage order as inserting one by one.
    QCOMPARE(gravar(true), umaAUma);
    QCOMPARE(valoresLidos, (QList<Dinheiro>{D("1.5"), D("1.5")}));
}

// A block of each work table, as full as its parameters allow with every value as long as its column
// takes (texts in one-byte characters, as codes and names mostly are), is one statement the engine takes:
// it carries at least the fewest rows a block promises, and hundreds of 043's items.
void TesteController::blocoCheioDeCadaTabela()
{
    OperadorTeste operador;
    BancoTeste banco;
    // Fills each column to its width: texts are the row number padded on the left with 9s and cut
    // from the right (width 5, row 12 gives "99912"), integers sit near the lowest int, amounts
    // use the longest negative value and dates carry milliseconds.
    const auto linhaMaisLonga = [](const TabelaTrabalho &tabela, int i) {
        QVariantList valores;
        for (const ColunaTrabalho &coluna : tabela.colunas()) {
            const int largura = coluna.tamanho();
            switch (coluna.tipo) {
            case TipoColuna::Texto:
                valores << QString::number(i).rightJustified(largura, QLatin1Char('9')).right(largura);
                break;
            case TipoColuna::Inteiro:
                valores << -2147483647 + i;
                break;
            case TipoColuna::Dinheiro:
                valores << QStringLiteral("-99999999999999.9999");
                break;
            case TipoColuna::Data:
                valores << QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999));
                break;
            }
        }
        return valores;
    };
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas()) {
        Sql::Transacao transacao;
        TInsercaoEmBlocos blocos(*tabela);
        int dadas = 0;
        // Adds rows while all given rows are still pending; once a block is sent the pending count
        // falls below the count given, and the difference is the rows that block carried.
        while (blocos.pendentes() == dadas)
            blocos.adicionar(linhaMaisLonga(*tabela, dadas++));
        const qsizetype noBloco = dadas - blocos.pendentes();
        QVERIFY2(noBloco >= TInsercaoEmBlocos::linhasPorBloco(*tabela), qPrintable(tabela->nome()));
        // The sent block is already in the table before descarregar and commit.
        QCOMPARE(banco.contar(tabela->nome()), noBloco);
        blocos.descarregar();
        transacao.commit();
        QCOMPARE(banco.contar(tabela->nome()), dadas);
        // 043's block must hold at least 300 rows at this worst case.
        if (tabela == &TabelasTrabalho::Econtas043())
            QVERIFY2(noBloco >= 300, qPrintable(QString::number(noBloco)));
    }
}

// Every kind of value a row may carry lands through a block exactly as through the table's single insert:
// accents and apostrophes, empty and null texts, numbers given as texts, NULLs, dates with and without a
// time, negative amounts and a fourth decimal.
void TesteController::blocosGravamComoInsercoesSimples()
{
    OperadorTeste operador;
    BancoTeste banco;
    // Texts include a null string beside an empty one and the number 7; integers include "12" as
    // text, a null string and an invalid QVariant; amounts include texts and a double; dates
    // include a plain date, a time with milliseconds and invalid values.
    const QVariantList textos = {QStringLiteral("Ação d'Água"), QString(), QStringLiteral(""),
                                 QStringLiteral(" ÇÃ "), 7};
    const QVariantList inteiros = {0, -1, 2147483647, QStringLiteral("12"), QString(), QVariant()};
    const QVariantList valores = {QStringLiteral("0.0001"), QStringLiteral("-1.5"),
                                  QStringLiteral("123456789.1234"), 2.25, QVariant()};
    const QVariantList datas = {QDate(2024, 2, 29), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 12, 345)),
                                QDate(), QVariant()};
    const auto linha = [&](const TabelaTrabalho &tabela, int i) {
        QVariantList linha;
        for (const ColunaTrabalho &coluna : tabela.colunas()) {
            // Dinheiro columns fall to the last branch, the amount options.
            const QVariantList &opcoes = coluna.tipo == TipoColuna::Texto     ? textos
                                         : coluna.tipo == TipoColuna::Inteiro ? inteiros
                                         : coluna.tipo == TipoColuna::Data    ? datas
                                                                              : valores;
            // NULL only outside the key; the first column tells the rows apart.
            const qsizetype opcoesSemNulo =
                tabela.chave().contains(coluna.nome) ? opcoes.size() - 1 : opcoes.size();
            // The first column is the row number as text; the others rotate through their options
            // by row plus column position (row 2, third column, takes option 4 modulo the count),
            // so each column sees most options over 30 rows.
            QVariant valor =
                linha.isEmpty() ? QVariant(QString::number(i)) : opcoes[(i + linha.size()) % opcoesSemNulo];
            // Texts are cut to the column's width so both paths get a value the column takes; a
            // null string stays null rather than becoming empty.
            if (coluna.tipo == TipoColuna::Texto && valor.metaType().id() == QMetaType::QString) {
                const int largura = coluna.tamanho();
                valor = valor.toString().isNull() ? valor : QVariant(valor.toString().left(largura));
            }
            linha << valor;
        }
        return linha;
    };
    // Each table is filled once by its single insert and once by blocks, emptied between the two,
    // and the rows read in storage order must match.
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas()) {
        const QString todas = QStringLiteral("SELECT * FROM %1 ORDER BY RDB$DB_KEY").arg(tabela->nome());
        {
            Sql::Transacao transacao;
            Sql::Comando insercao(tabela->sqlInsercao());
            for (int i = 0; i < 30; ++i)
                insercao.executar(linha(*tabela, i));
            transacao.commit();
        }
        const QStringList simples = banco.linhas(todas);
        banco.executar(QStringLiteral("DELETE FROM ") + tabela->nome());
        {
            Sql::Transacao transacao;
            TInsercaoEmBlocos blocos(*tabela);
            for (int i = 0; i < 30; ++i)
                blocos.adicionar(linha(*tabela, i));
            blocos.descarregar();
            transacao.commit();
        }
        QCOMPARE(banco.linhas(todas), simples);
    }
}

// A refused row inside a block ends the work with the insert's message; the transaction keeps nothing.
void TesteController::falhaNoMeioDeUmBloco()
{
    OperadorTeste operador;
    BancoTeste banco;
    QString mensagem;
    try {
        Sql::Transacao transacao;
        TEcontasController controller;
        controller.AgruparInsercoes();
        // Item 17 carries a three-character event code in a two-character column, so it is refused
        // after earlier rows may already have been sent.
        for (int i = 0; i < 40; ++i)
            controller.InserirEcontas_043(Item(i == 17 ? QStringLiteral("123") : QStringLiteral("01"), "1"));
        controller.DescarregarInsercoes();
        transacao.commit();
    } catch (const Falha &f) {
        mensagem = f.mensagem();
    }
    QVERIFY2(mensagem.startsWith(QStringLiteral("Error ao inserir e-contas. \r")), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(QStringLiteral("truncation")), qPrintable(mensagem));
    // Falha unwinds before the commit, and the count of 0 shows that rows already sent are gone
    // with the transaction.
    QCOMPARE(banco.contar("ECONTAS_043"), 0);
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(TesteController)
#include "test_controller.moc"
