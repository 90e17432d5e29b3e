// Items (043), payments (041) and per-diems (042) of the staff walk: a small municipality whose every row
// is derived by hand, the cached path against the statement-per-item path, and the builders' statements.
#include "common/Falha.h"
#include "econtas/EstadoEcontas.h"
#include "generation/ComandosItens.h"
#include "generation/ComandosPagamento.h"
#include "generation/ConsultasGeracao.h"
#include "generation/ContextoGeracao.h"
#include "generation/EscritosGeracao.h"
#include "generation/GeracaoPagamentos.h"
#include "support/BancoTeste.h"
#include "support/ConsultasPorItem.h"
#include "support/OperadorTeste.h"

#include <QtTest>

namespace {

// CNPJ carried by every generated row; the count at the end of geracaoDoCenario checks that each
// ECONTAS_043 row holds exactly this value.
const QString Cnpj = QStringLiteral("11222333000144");

// Builds a midnight QDateTime, so the per-diem dates come back from the database as "dd/MM/yyyy
// 00:00:00" and DTPAGTO compares equal to '2024-01-31 00:00:00'.
QVariant Data(int ano, int mes, int dia)
{
    return QDateTime(QDate(ano, mes, dia), QTime(0, 0));
}

// 004: maternity leave from 20 December to 10 February; 005: maternity leave without end date and holidays.
void InserirLicencas(BancoTeste &banco)
{
    // Code 14 is the maternity code that the leave lookup is expected to return; code 03 is
    // returned only in licencaGestante's row for 005, where no dated maternity row covers the
    // month.
    banco.inserir("AFASTFOLHA", {{"CODIGO", "14"}, {"DESCRICAO", "LICENCA MATERNIDADE"}});
    banco.inserir("AFASTFOLHA", {{"CODIGO", "03"}, {"DESCRICAO", "FERIAS"}});
    banco.inserir("KVB017", {{"MATRICULA", "004"},
                             {"CODFOL", "14"},
                             {"DTINICIO", Data(2023, 12, 20)},
                             {"DTFIM", Data(2024, 2, 10)}});
    // No DTFIM: licencaGestante expects this row never to be found, so 005's January gives only
    // "03" and his K1 stays the sheet's 100.
    banco.inserir("KVB017", {{"MATRICULA", "005"}, {"CODFOL", "14"}, {"DTINICIO", Data(2024, 1, 5)}});
    // 007 is on leave for the whole of January, which is why his K1 comes from TB_GESTANTE (1800)
    // rather than his sheet's 2000.
    banco.inserir("KVB017", {{"MATRICULA", "007"},
                             {"CODFOL", "14"},
                             {"DTINICIO", Data(2023, 11, 1)},
                             {"DTFIM", Data(2024, 2, 28)}});
    banco.inserir("KVB017", {{"MATRICULA", "005"},
                             {"CODFOL", "03"},
                             {"DTINICIO", Data(2024, 1, 1)},
                             {"DTFIM", Data(2024, 1, 31)}});
}

// Each event is written to the January event table with STATUS "1"; TIPOGRAT and NUMGRAT end up in
// the TIPOGRAT and CODGRAT columns of 043, and OBS "#FIXO#" is the marker that
// valorGestanteProporcional shows summing all TB_GESTANTE rows.
void InserirEvento(BancoTeste &banco, const QString &codigo, const QString &tipograt, const QString &numgrat,
                   const QString &natureza, const QString &obs = QString(),
                   const QString &partevent = QString())
{
    banco.inserir("KVB010JAN", {{"CODIGO", codigo},
                                {"TIPOGRAT", tipograt},
                                {"NUMGRAT", numgrat},
                                {"NATUREZA", natureza},
                                {"OBS", obs},
                                {"PARTEVENT", partevent},
                                {"STATUS", "1"}});
}

// A TB_GESTANTE value of 2024. The payroll system leaves the month empty on the rows of a 13th-salary
// sheet, whose code names no month.
void InserirGestante(BancoTeste &banco, const QString &evento, double valor, const QString &matricula = "004",
                     const QString &folha = "JAN", const QString &mes = "01")
{
    // VALOR is stored as text with four decimals, the same precision the expected rows print and
    // Dinheiro::dezMilesimos counts in.
    banco.inserir("TB_GESTANTE", {{"ANO", "2024"},
                                  {"MES", mes},
                                  {"MATRICULA", matricula},
                                  {"EVENTO", evento},
                                  {"TPFOLHA", folha},
                                  {"VALOR", QString::number(valor, 'f', 4)}});
}

// January 2024 of one managing unit (100101) and one budget unit (200201):
//  001 fixed columns, K3 from two columns, uniao equal and different, two complementary sheets, 13th salary
//  002 a slot with a fixed code, W1 without K8, blank dependants, department without FUNDEB
//  003 nothing positive and no record 040; a per-diem that is left out
//  004 maternity leave crossing the month, values from TB_GESTANTE
//  005 maternity leave without end date (not counted), department missing
//  006 no record 040: his items are written, his payment is not
//  007 maternity leave with both 13th-salary payments valued from TB_GESTANTE rows of an empty month
class Cenario {
public:
    // The list names the sheets the test database holds: the monthly JAN sheet, two complementary
    // sheets (AC1, AC2) and the two 13th-salary sheets (AY1 advance, AZ1 final).
    Cenario() : banco({"JAN", "AC1", "AC2", "AY1", "AZ1"}) { preencher(); }

    BancoTeste banco;

    // Every sheet row is marked ATIVO "T"; the caller's map is taken by value so the two added
    // columns do not leak back.
    void folha(const QString &codigo, const QString &matricula, QVariantMap valores)
    {
        valores.insert("MATRICULA", matricula);
        valores.insert("ATIVO", "T");
        banco.inserir("KVBDXX02" + codigo, valores);
    }

    void pessoal(const QString &matricula, const QString &secretaria, const QString &setor,
                 const QString &funcao, const QString &sistema, const QString &paramtcm,
                 const QString &processo)
    {
        // TCM is always "F"; PARAMTCM is what SITUACAO follows in the expected 041 rows (1, 2 and
        // 3 for 001, 002 and 005).
        banco.inserir("KVB001JAN", {{"MATRICULA", matricula},
                                    {"CDSECRETA", secretaria},
                                    {"CDSETOR", setor},
                                    {"FUNCAO", funcao},
                                    {"SISTEMA", sistema},
                                    {"PARAMTCM", paramtcm},
                                    {"NUMPROC_PA", processo},
                                    {"TCM", "F"}});
    }

    void evento(const QString &codigo, const QString &tipograt, const QString &numgrat,
                const QString &natureza, const QString &obs = QString(), const QString &partevent = QString())
    {
        InserirEvento(banco, codigo, tipograt, numgrat, natureza, obs, partevent);
    }
    void gestante(const QString &evento, double valor, const QString &matricula = "004",
                  const QString &folha = "JAN", const QString &mes = "01")
    {
        InserirGestante(banco, evento, valor, matricula, folha, mes);
    }

    void preencher()
    {
        // 001 is the only one with a process number, so NUMPROC is "P-1" on his three payments and
        // empty elsewhere.
        pessoal("001", "01", "001", "001", "01", "1", "P-1");
        pessoal("002", "01", "002", "002", "09", "2", "");
        pessoal("003", "01", "001", "001", "01", "1", "");
        pessoal("004", "01", "001", "001", "01", "1", "");
        // Department 02/000 has no KVB006JAN row and function 003 no CARGO_ECONTAS row, so 005's
        // payment comes out with FUNDEB 1 and an empty CODCARGO.
        pessoal("005", "02", "000", "003", "01", "3", "");
        pessoal("006", "01", "001", "001", "01", "1", "");
        pessoal("007", "01", "001", "001", "01", "1", "");
        // Department 01/001 marks FUNDEB "T" and 01/002 "F"; the expected payments show these as
        // FUNDEB 2 and 1.
        banco.inserir("KVB006JAN", {{"CDSECRETA", "01"}, {"CDSETOR", "001"}, {"FUNDEBECONTAS", "T"}});
        banco.inserir("KVB006JAN", {{"CDSECRETA", "01"}, {"CDSETOR", "002"}, {"FUNDEBECONTAS", "F"}});

        // 001's January: K3 = VALEXTRAS 100 + VALEXTRA1 50 = 150; K8 = INSS 110 + the K8 slot 10 =
        // 120; K9 = IRRF 20; W1 = IMPOSTO 999; 05 = 80 + 20 from this sheet; the two equal 06
        // slots give one 40; the empty COD6 with 999 gives no item.
        folha("JAN", "001",
              {{"SALARIO", 1000.0}, {"VALEXTRAS", 100.0}, {"VALEXTRA1", 50.0}, {"VALADNOT", 0.0},
               {"POGIZ", -5.0},     {"INSS", 110.0},      {"IRRF", 20.0},      {"IMPOSTO", 999.0},
               {"NUMDEPIR", 2},     {"COD1", "05"},       {"VALOR1", 80.0},    {"COD2", "05"},
               {"VALOR2", 20.0},    {"COD3", "K8"},       {"VALOR3", 10.0},    {"COD4", "06"},
               {"VALOR4", 40.0},    {"COD5", "06"},       {"VALOR5", 40.0},    {"COD6", ""},
               {"VALOR6", 999.0}});
        // 002's K1 slot is summed into the salary (800 + 200 = 1000) because K1 is a fixed event;
        // with no K8 his IMPOSTO 88 becomes both W1 and the 041 contribution.
        folha("JAN", "002", {{"SALARIO", 800.0}, {"IMPOSTO", 88.0}, {"COD1", "K1"}, {"VALOR1", 200.0}});
        // A zero salary and nothing else: 003 gets no item at all and, lacking his record 040,
        // only a report line.
        folha("JAN", "003", {{"SALARIO", 0.0}});
        // The sheet's 1500 salary and G1 slot are replaced by TB_GESTANTE values, since 004 is on
        // leave in January.
        folha("JAN", "004", {{"SALARIO", 1500.0}, {"NUMDEPIR", 1}, {"COD1", "G1"}, {"VALOR1", 1500.0}});
        folha("JAN", "005", {{"SALARIO", 100.0}, {"NUMDEPIR", 0}});
        folha("JAN", "006", {{"SALARIO", 10.0}});
        folha("JAN", "007", {{"SALARIO", 2000.0}, {"NUMDEPIR", 1}});
        // AC1 and AC2 add 80 each to 001's item 05 (100 + 160 = 260) and their VALAULAS make K2 =
        // 30 + 5 = 35, as decimoTerceiroAusente shows by dropping them.
        folha("AC1", "001", {{"VALAULAS", 30.0}, {"COD1", "05"}, {"VALOR1", 80.0}});
        folha("AC2", "001", {{"VALAULAS", 5.0}, {"COD1", "05"}, {"VALOR1", 80.0}});
        // The 13th-salary advance: 05 60 and INSS13 15 become 001's payment type 2 items 05 and
        // Y2; the SALARIO 500 yields no item there.
        folha("AY1", "001", {{"SALARIO", 500.0}, {"INSS13", 15.0}, {"COD1", "05"}, {"VALOR1", 60.0}});
        // 002's 13th-advance IRRF 3 appears as K9 under payment type 2, with IR 3 in his 041 row.
        folha("AY1", "002", {{"IRRF", 3.0}});
        folha("AZ1", "001", {{"IRRF13", 7.0}});
        // 007's 13th-salary sheets carry slot values equal to the TB_GESTANTE rows of an empty
        // month, so his type 2 and 3 items read 700, 50, 600 and 30.
        folha("AY1", "007", {{"INSS13", 50.0}, {"COD1", "05"}, {"VALOR1", 700.0}});
        folha("AZ1", "007", {{"IRRF13", 30.0}, {"COD1", "05"}, {"VALOR1", 600.0}});

        // The event table: natureza "P" marks earnings and "D" discounts (DESCONTO F and T in
        // 043); G1 is the only event with PARTEVENT "G".
        evento("K1", "99", "1", "P", "#FIXO#");
        evento("K3", "0", "3", "P");
        evento("K8", "", "", "D");
        evento("K9", "", "", "D");
        evento("W1", "", "", "D");
        evento("Y5", "", "", "D");
        evento("05", "1", "12", "P");
        evento("06", "0", "x", "P");
        evento("G1", "0", "5", "P", "", "G");

        InserirLicencas(banco);
        // 004 gets K1 750 and three G1 rows; the G1 item comes out as 400.
        gestante("K1", 750);
        gestante("G1", 100);
        gestante("G1", 200);
        gestante("G1", 300);
        // Rows of 007 for his monthly sheet and, with an empty MES, for the AY1 and AZ1
        // 13th-salary sheets.
        gestante("K1", 1800, "007");
        gestante("Y2", 50, "007", "AY1", "");
        gestante("05", 700, "007", "AY1", "");
        gestante("Y5", 30, "007", "AZ1", "");
        gestante("05", 600, "007", "AZ1", "");

        // Function 001 has no TCM code, so its CODIGO 00010 is used; function 002's CODTCM T0002
        // wins over its CODIGO.
        banco.inserir("CARGO_ECONTAS",
                      {{"CODCARGO", "001"}, {"CODVINCULO", "01"}, {"CODTCM", ""}, {"CODIGO", "00010"}});
        banco.inserir("CARGO_ECONTAS",
                      {{"CODCARGO", "002"}, {"CODVINCULO", "01"}, {"CODTCM", "T0002"}, {"CODIGO", "00020"}});

        // Four per-diems: 001's two share one date, 003's has no record 040; only 001's first and
        // 002's reach ECONTAS_042, yet all four move the R042 bar.
        banco.inserir("KVBW9927", {{"MATRICULA", "001"},
                                   {"DATEMPENHO", Data(2024, 1, 15)},
                                   {"VALOR", 300.5},
                                   {"NUMATO", "P1"},
                                   {"DTATO", Data(2024, 1, 10)},
                                   {"MOTIVO", "Curso"},
                                   {"DESTINO", "Belém"},
                                   {"DTINICIO", Data(2024, 1, 16)},
                                   {"DTFIM", Data(2024, 1, 18)}});
        banco.inserir(
            "KVBW9927",
            {{"MATRICULA", "001"}, {"DATEMPENHO", Data(2024, 1, 15)}, {"VALOR", 120.0}, {"NUMATO", "P2"}});
        banco.inserir("KVBW9927", {{"MATRICULA", "002"}, {"DATEMPENHO", Data(2024, 1, 20)}, {"VALOR", 50.0}});
        banco.inserir("KVBW9927", {{"MATRICULA", "003"}, {"DATEMPENHO", Data(2024, 1, 22)}, {"VALOR", 10.0}});
    }

    // The state as the upper walks leave it, and the staff records they wrote (all but 003 and 006).
    void prepararEstado(TEstadoEcontas &estado, TContextoGeracao &contexto)
    {
        // Fields the upper walks would have set; dataPagamento becomes DTPAGTO of every 041 and
        // 043 row.
        estado.ano_folha = "2024";
        estado.competencia = "012024";
        estado.mes_cadastro = "JAN";
        estado.numero_mes_selecionado = "01";
        estado.dataPagamento = QDate(2024, 1, 31);
        // One managing unit: its cnpj and code 100101 feed the 043 lookup, while the records
        // written below use the short codes 00101 and 00201.
        estado.Econtas010 = RowSet::vazio({"cnpj", "codundgestor", "tipoorgao"});
        estado.Econtas010.adicionarLinha({Cnpj, "100101", "1"});
        estado.Econtas010.first();
        estado.EContas020 = RowSet::vazio({"codundgestor", "codundorca"});
        estado.EContas020.adicionarLinha({"00101", "200201"});
        estado.EContas020.first();
        // All seven staff are walked, 003 and 006 included, though only five get a record 040
        // below.
        estado.Econtas040 = RowSet::vazio({"matricula", "codundgestor", "codundorca"});
        for (const QString matricula : {"001", "002", "003", "004", "005", "006", "007"})
            estado.Econtas040.adicionarLinha({matricula, "00101", "00201"});
        // Stands in for the staff query: fixed cnpj, unit and month columns joined to every
        // January sheet column, ordered by matrícula so the walk meets staff in the order 001 to
        // 007.
        estado.Econtas043 =
            RowSet::abrir("SELECT p.matricula, '" + Cnpj +
                          "' AS cnpj, '100101' AS codundgestor, '200201' AS codundorca, "
                          "'JAN' AS mes, p.funcao, p.sistema, p.paramtcm, p.numproc_pa, f.* FROM KVB001JAN p "
                          "JOIN KVBDXX02JAN f ON f.matricula = p.matricula ORDER BY 1");
        estado.Econtas042 = RowSet::abrir("SELECT * FROM KVBW9927 ORDER BY 1");
        estado.QryCargoEcontas = RowSet::abrir("SELECT * FROM CARGO_ECONTAS");
        // Both complementary sheets in one set, each row tagged with its sheet code in MES; UNION
        // ALL keeps 001's two identical 05 slots of 80 as separate rows.
        estado.CDS_COMPLEMENTAR = RowSet::abrir("SELECT 'AC1' AS MES, f.* FROM KVBDXX02AC1 f UNION ALL "
                                                "SELECT 'AC2' AS MES, f.* FROM KVBDXX02AC2 f");
        estado.CDS_DECADIANT = RowSet::abrir("SELECT 'AY1' AS MES, f.* FROM KVBDXX02AY1 f");
        estado.CDS_DECFINAL =
            RowSet::abrir("SELECT 'AZ1' AS MES, f.* FROM KVBDXX02AZ1 f ORDER BY f.matricula");
        // Records 040 are both persisted and registered as written, the two places where the
        // payment step can find that a staff member has one; 003 and 006 are left out on purpose.
        for (const QString matricula : {"001", "002", "004", "005", "007"}) {
            TEContas40 r;
            r.Setcompetencia(estado.competencia);
            r.Setcnpj(Cnpj);
            r.Setug("00101");
            r.Setuo("00201");
            r.Setmatricula(matricula);
            contexto.controlador.InserirEcontas_040(r);
            contexto.escritos.registrar040(r);
        }
    }

    // The staff walk: for every staff member his items and payments, then his per-diems.
    static void percorrer(TEstadoEcontas &estado, TContextoGeracao &contexto)
    {
        // Items and payments come before the per-diems for each staff member, driven by the cursor
        // of Econtas040, which both generators read.
        for (estado.Econtas040.first(); !estado.Econtas040.eof(); estado.Econtas040.next()) {
            GerarArquivoEcontas43(estado, contexto);
            GerarArquivoEcontas42(estado, contexto);
        }
    }

    QStringList linhas043()
    {
        // Values are cast to text so the four-decimal form is compared exactly; the ordering makes
        // the expected lists independent of insertion order.
        return banco.linhas(
            "SELECT MATRICULA, TIPOPAGTO, CODEVENTO, CAST(VALOR AS VARCHAR(20)) AS VALOR, TIPOGRAT, "
            "CODGRAT, DESCONTO FROM ECONTAS_043 ORDER BY MATRICULA, TIPOPAGTO, CODEVENTO");
    }
    QStringList linhas041()
    {
        return banco.linhas(
            "SELECT MATRICULA, TIPOPAGTO, CAST(REMUNBASE AS VARCHAR(20)) AS RB, CAST(TOTGRATFUNC AS "
            "VARCHAR(20)) AS GF, "
            "CAST(TOTOUTREMU AS VARCHAR(20)) AS OUTRAS, CAST(TOTDESC AS VARCHAR(20)) AS DESCONTOS, "
            "CAST(CONTRIBPREV AS VARCHAR(20)) AS PREV, CAST(IRRF AS VARCHAR(20)) AS IR, DEPIR, FUNDEB, "
            "SITUACAO, "
            "CODCARGO, NUMPROC FROM ECONTAS_041 ORDER BY MATRICULA, TIPOPAGTO");
    }
    QStringList linhas042()
    {
        return banco.linhas(
            "SELECT MATRICULA, DTPAGTO, CAST(VALOR AS VARCHAR(20)) AS VALOR, NUMATO, DTATO, MOTIVO, "
            "DESTINO, INICIO, FIM FROM ECONTAS_042 ORDER BY MATRICULA, DTPAGTO");
    }
    // Every column of the three tables, for comparing two generations.
    QStringList tudo()
    {
        // Ordering by the first eight columns gives each table a fixed row order, so the two
        // generations compare line by line.
        QStringList t;
        for (const QString tabela : {"ECONTAS_041", "ECONTAS_042", "ECONTAS_043"})
            t << banco.linhas("SELECT * FROM " + tabela + " ORDER BY 1, 2, 3, 4, 5, 6, 7, 8");
        return t;
    }
};

} // namespace

class TestePagamentos : public QObject {
    Q_OBJECT
private slots:
    void geracaoDoCenario_data();
    void geracaoDoCenario();
    void caminhosDaoAsMesmasLinhas();
    void valorGestanteProporcional_data();
    void valorGestanteProporcional();
    void valorGestanteDaFolhaLidaUmaVez();
    void licencaGestante_data();
    void licencaGestante();
    void textosDasInstrucoes();
    void falhasDoPagamento();
    void decimoTerceiroAusente();
};

void TestePagamentos::geracaoDoCenario_data()
{
    // Each row runs the whole scenario on one query path: sets loaded once, or one statement per
    // item.
    QTest::addColumn<bool>("porItem");
    QTest::newRow("conjuntos carregados uma vez") << false;
    QTest::newRow("uma instrução por item") << true;
}

void TestePagamentos::geracaoDoCenario()
{
    QFETCH(bool, porItem);
    OperadorTeste operador;
    Cenario cenario;
    TEstadoEcontas estado;
    TContextoGeracao contexto;
    UsarConsultasPorItem(contexto, porItem);
    cenario.prepararEstado(estado, contexto);
    Cenario::percorrer(estado, contexto);

    // 001's type 1 sums traced in the scenario: 05 = 80 + 20 + 80 + 80, K2 = 30 + 5, K3 = 100 +
    // 50, K8 = 110 + 10.
    QCOMPARE(
        cenario.linhas043(),
        (QStringList{
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=05|VALOR=260.0000|TIPOGRAT=1|CODGRAT=12|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=06|VALOR=40.0000|TIPOGRAT=0|CODGRAT=0|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=K1|VALOR=1000.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=K2|VALOR=35.0000|TIPOGRAT=NULL|CODGRAT=0|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=K3|VALOR=150.0000|TIPOGRAT=0|CODGRAT=3|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=K8|VALOR=120.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=K9|VALOR=20.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=001|TIPOPAGTO=1|CODEVENTO=W1|VALOR=999.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=001|TIPOPAGTO=2|CODEVENTO=05|VALOR=60.0000|TIPOGRAT=1|CODGRAT=12|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=2|CODEVENTO=Y2|VALOR=15.0000|TIPOGRAT=NULL|CODGRAT=0|DESCONTO=F",
            "MATRICULA=001|TIPOPAGTO=3|CODEVENTO=Y5|VALOR=7.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=002|TIPOPAGTO=1|CODEVENTO=K1|VALOR=1000.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=002|TIPOPAGTO=1|CODEVENTO=W1|VALOR=88.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=002|TIPOPAGTO=2|CODEVENTO=K9|VALOR=3.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
            "MATRICULA=004|TIPOPAGTO=1|CODEVENTO=G1|VALOR=400.0000|TIPOGRAT=0|CODGRAT=5|DESCONTO=F",
            "MATRICULA=004|TIPOPAGTO=1|CODEVENTO=K1|VALOR=750.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=005|TIPOPAGTO=1|CODEVENTO=K1|VALOR=100.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=006|TIPOPAGTO=1|CODEVENTO=K1|VALOR=10.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=007|TIPOPAGTO=1|CODEVENTO=K1|VALOR=1800.0000|TIPOGRAT=99|CODGRAT=NULL|DESCONTO=F",
            "MATRICULA=007|TIPOPAGTO=2|CODEVENTO=05|VALOR=700.0000|TIPOGRAT=1|CODGRAT=12|DESCONTO=F",
            "MATRICULA=007|TIPOPAGTO=2|CODEVENTO=Y2|VALOR=50.0000|TIPOGRAT=NULL|CODGRAT=0|DESCONTO=F",
            "MATRICULA=007|TIPOPAGTO=3|CODEVENTO=05|VALOR=600.0000|TIPOGRAT=1|CODGRAT=12|DESCONTO=F",
            "MATRICULA=007|TIPOPAGTO=3|CODEVENTO=Y5|VALOR=30.0000|TIPOGRAT=NULL|CODGRAT=NULL|DESCONTO=T",
        }));
    // Shared columns of every 043 row: payment date, competence, short unit codes and CNPJ; a
    // count of zero means no row differs.
    QCOMPARE(
        cenario.banco.contar("ECONTAS_043", "DTPAGTO <> '2024-01-31 00:00:00' OR COMPETENCIA <> '012024' "
                                            "OR UG <> '00101' OR UO <> '00201' OR CNPJ <> '" +
                                                Cnpj + "'"),
        0);

    // 001 type 1: RB is K1 1000; GF = K3 150 + 06 40 = 190; OUTRAS is 05's 260; DESCONTOS = K8 120
    // + K9 20 + W1 999 = 1139; PREV is K8 and IR is K9.
    QCOMPARE(
        cenario.linhas041(),
        (QStringList{
            "MATRICULA=001|TIPOPAGTO=1|RB=1000.0000|GF=190.0000|OUTRAS=260.0000|DESCONTOS=1139.0000|PREV=120."
            "0000|"
            "IR=20.0000|DEPIR=2|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=P-1",
            "MATRICULA=001|TIPOPAGTO=2|RB=0.0000|GF=0.0000|OUTRAS=60.0000|DESCONTOS=0.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=2|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=P-1",
            "MATRICULA=001|TIPOPAGTO=3|RB=0.0000|GF=0.0000|OUTRAS=0.0000|DESCONTOS=7.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=2|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=P-1",
            "MATRICULA=002|TIPOPAGTO=1|RB=1000.0000|GF=0.0000|OUTRAS=0.0000|DESCONTOS=88.0000|PREV=88.0000|"
            "IR=0.0000|DEPIR=0|FUNDEB=1|SITUACAO=2|CODCARGO=T0002|NUMPROC=",
            "MATRICULA=002|TIPOPAGTO=2|RB=0.0000|GF=0.0000|OUTRAS=0.0000|DESCONTOS=3.0000|PREV=0.0000|"
            "IR=3.0000|DEPIR=0|FUNDEB=1|SITUACAO=2|CODCARGO=T0002|NUMPROC=",
            "MATRICULA=004|TIPOPAGTO=1|RB=750.0000|GF=400.0000|OUTRAS=0.0000|DESCONTOS=0.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=1|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=",
            "MATRICULA=005|TIPOPAGTO=1|RB=100.0000|GF=0.0000|OUTRAS=0.0000|DESCONTOS=0.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=0|FUNDEB=1|SITUACAO=3|CODCARGO=|NUMPROC=",
            "MATRICULA=007|TIPOPAGTO=1|RB=1800.0000|GF=0.0000|OUTRAS=0.0000|DESCONTOS=0.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=1|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=",
            "MATRICULA=007|TIPOPAGTO=2|RB=0.0000|GF=0.0000|OUTRAS=700.0000|DESCONTOS=0.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=1|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=",
            "MATRICULA=007|TIPOPAGTO=3|RB=0.0000|GF=0.0000|OUTRAS=600.0000|DESCONTOS=30.0000|PREV=0.0000|"
            "IR=0.0000|DEPIR=1|FUNDEB=2|SITUACAO=1|CODCARGO=00010|NUMPROC=",
        }));
    QCOMPARE(cenario.banco.contar("ECONTAS_041", "DTPAGTO <> '2024-01-31 00:00:00'"), 0);

    // 001's second per-diem and 003's are absent; 002's missing act and dates come back as empty
    // texts and NULL dates.
    QCOMPARE(
        cenario.linhas042(),
        (QStringList{
            "MATRICULA=001|DTPAGTO=15/01/2024 00:00:00|VALOR=300.5000|NUMATO=P1|DTATO=10/01/2024 00:00:00|"
            "MOTIVO=Curso|DESTINO=Belém|INICIO=16/01/2024 00:00:00|FIM=18/01/2024 00:00:00",
            "MATRICULA=002|DTPAGTO=20/01/2024 00:00:00|VALOR=50.0000|NUMATO=|DTATO=NULL|MOTIVO=|DESTINO=|"
            "INICIO=NULL|FIM=NULL",
        }));
    // Only 003 is reported: 006 also lacks a record 040, yet his items are written and the report
    // stays silent about him.
    QCOMPARE(
        estado.relatorioGeracao,
        QStringList{
            "Matrícula: 003 - cnpj: 11222333000144 - unidade gestora: 00101 .: Não tem na econtas 20..."});

    // Every payment moves the 041 bar (003's and 006's too), every 043 row and every per-diem their own bars.
    const TProgresso &progresso = operador.progresso();
    // R041 moves 12 times, the 10 payment rows plus one for 003 and one for 006; R043 stops at 7,
    // the number of staff walked; R042 counts all four per-diem rows.
    QCOMPARE(progresso.posicao(TProgresso::R041), 12);
    QCOMPARE(progresso.posicao(TProgresso::R043), 7);
    QCOMPARE(progresso.posicao(TProgresso::R042), 4);
    QVERIFY(contexto.maternidade.gestante); // 007, the last, is; 005 and 006 between were not (their K1
                                            // are the sheet's)
}

void TestePagamentos::caminhosDaoAsMesmasLinhas()
{
    OperadorTeste operador;
    Cenario cenario;
    QStringList resultados[2];
    for (bool porItem : {false, true}) {
        // prepararEstado inserts the records 040 again, so each pass first empties 040 and the
        // three output tables to start from the same state.
        cenario.banco.executar("DELETE FROM ECONTAS_040");
        for (const QString tabela : {"ECONTAS_041", "ECONTAS_042", "ECONTAS_043"})
            cenario.banco.executar("DELETE FROM " + tabela);
        TEstadoEcontas estado;
        TContextoGeracao contexto;
        UsarConsultasPorItem(contexto, porItem);
        cenario.prepararEstado(estado, contexto);
        Cenario::percorrer(estado, contexto);
        // The bool indexes the array: 0 for the cached path, 1 for the per-item path.
        resultados[porItem] = cenario.tudo();
    }
    // 10 payment rows, 2 per-diem rows and 23 item rows, as geracaoDoCenario lists them.
    QCOMPARE(resultados[0].size(), 10 + 2 + 23);
    QCOMPARE(resultados[0], resultados[1]);
}

void TestePagamentos::valorGestanteProporcional_data()
{
    QTest::addColumn<QString>("evento");
    QTest::addColumn<int>("contador");
    QTest::addColumn<qint64>("valor");
    // Values are ten-thousandths: 3000000 is 300.0000. Against G1's rows 100, 200, 300, counter 0
    // and an out-of-range 5 give the last row, 2 gives the second, and the fixed F1 gives the sum
    // 600.
    QTest::newRow("contador 0: a última") << "G1" << 0 << qint64(3000000);
    QTest::newRow("contador 2: a segunda") << "G1" << 2 << qint64(2000000);
    QTest::newRow("contador 5: a última") << "G1" << 5 << qint64(3000000);
    QTest::newRow("evento fixo: a soma") << "F1" << 2 << qint64(6000000);
    QTest::newRow("sem linha") << "G2" << 0 << qint64(0);
}

void TestePagamentos::valorGestanteProporcional()
{
    QFETCH(QString, evento);
    QFETCH(int, contador);
    QFETCH(qint64, valor);
    OperadorTeste operador;
    BancoTeste banco;
    // F1 carries OBS "#FIXO#"; G1 has no event row here, and G2 has no TB_GESTANTE rows, so its
    // value is zero.
    InserirEvento(banco, "F1", "0", "1", "P", "#FIXO#");
    for (const QString codigo : {"G1", "F1"})
        for (int v : {100, 200, 300})
            InserirGestante(banco, codigo, v);
    QCOMPARE(TComandosSql::RetornaValorGestanteProp("2024", contador, "004", evento, "JAN").dezMilesimos(),
             valor);
}

// The generation reads a sheet's TB_GESTANTE rows once; every item gets what the per-item statement
// gives it: repeated rows in the table's order, trailing blanks, NULL codes, and registrations the
// same but for case, which a case-blind collation would match together (there the statement answers).
void TestePagamentos::valorGestanteDaFolhaLidaUmaVez()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "LY1"});
    InserirEvento(banco, "F1", "0", "1", "P", "#FIXO#");
    // Values add the code of the matrícula's last character, so "004" rows differ from "m05"/"M05"
    // ones while the latter two share values and differ only in case.
    for (const char *matricula : {"004", "m05", "M05"})
        for (const QString codigo : {"G1", "F1"})
            for (int v : {100, 200, 200, 300})
                InserirGestante(banco, codigo, v + QString::fromLatin1(matricula).back().unicode(),
                                matricula);
    // A row for 006 on the LY1 sheet with an empty MES, where the sheet code names no month.
    InserirGestante(banco, "G1", 50, "006", "LY1", ""); // a 13th-salary sheet: the month left empty
    // A row with no EVENTO, the NULL-code case that must match no event.
    banco.inserir(
        "TB_GESTANTE",
        {{"ANO", "2024"}, {"MES", "01"}, {"MATRICULA", "004"}, {"TPFOLHA", "JAN"}, {"VALOR", "9.0000"}});
    TCacheItens cache;
    TEscritosGeracao escritos;
    TConsultasEmMemoria emMemoria(cache, escritos);
    // Every combination of sheet, matrícula (trailing blanks and case included), event and counter
    // must give the same value from memory as from the per-item statement; the case text names the
    // failing combination.
    for (const QString &folha : {QStringLiteral("JAN"), QStringLiteral("LY1")})
        for (const QString &matricula : {"004", "004   ", "m05", "M05", "006", "007"})
            for (const QString &evento : {"G1", "F1", "G2"})
                for (int contador : {0, 2, 3, 9}) {
                    const Dinheiro peloComando =
                        TComandosSql::RetornaValorGestanteProp("2024", contador, matricula, evento, folha);
                    const QString caso =
                        QStringLiteral("%1 %2 %3 %4").arg(folha, matricula, evento).arg(contador);
                    QVERIFY2(emMemoria.valorGestante("2024", contador, matricula, evento, folha) ==
                                 peloComando,
                             qPrintable(caso));
                }
    // After the loop the cache holds 004's January G1 values, but none for "m05", whose value came
    // from the statement because only case tells it from "M05".
    QVERIFY(cache.valoresGestante("2024", "JAN", "004", "G1"));
    QVERIFY(!cache.valoresGestante("2024", "JAN", "m05", "G1")); // the statement answers
}

void TestePagamentos::licencaGestante_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QString>("codigo");
    // Leave 20 December to 10 February: found in January and February, not in March.
    QTest::newRow("começa no mês anterior") << "01"
                                            << "004"
                                            << "14";
    QTest::newRow("termina no mês seguinte") << "02"
                                             << "004"
                                             << "14";
    QTest::newRow("depois do fim") << "03"
                                   << "004"
                                   << "";
    QTest::newRow("sem data de fim só acha a outra") << "01"
                                                     << "005"
                                                     << "03";
    QTest::newRow("sem licença") << "01"
                                 << "001"
                                 << "";
}

void TestePagamentos::licencaGestante()
{
    QFETCH(QString, mes);
    QFETCH(QString, matricula);
    QFETCH(QString, codigo);
    OperadorTeste operador;
    BancoTeste banco;
    InserirLicencas(banco);
    // The per-item lookup and the cache are checked on the same rows and must return the same
    // code, including the empty code when nothing applies.
    QCOMPARE(TComandosSql::LicencaGestante(mes, "2024", matricula, 1), codigo);
    TCacheItens cache;
    QCOMPARE(cache.licencaGestante(mes, "2024", matricula), codigo);
}

void TestePagamentos::textosDasInstrucoes()
{
    // The matrícula's apostrophe is doubled inside the literal; the outer statement sums each
    // event code over the given parts and drops empty codes.
    QCOMPARE(TComandosSql::SqlSomaDosSlots("<partes>", "O'1"),
             QStringLiteral("SELECT codigo,            \n       SUM(valor) AS valor\n  FROM (<partes>)\n"
                            " WHERE (CODIGO <> '')\n   AND MATRICULA = 'O''1'\n GROUP BY CODIGO\n"));
    // Slots are read one per union branch, alternating the monthly sheet tagged 'N' with each
    // complementary sheet tagged 'C', and the text ends with slot 17 of the last sheet.
    const QString uniao = TComandosSql::SqlSlotsDeEventos("JAN", {"AC1"});
    QVERIFY(
        uniao.startsWith(" SELECT matricula, 'N' AS tpfolha, cod1 AS codigo, valor1 AS valor FROM KVBDXX02JAN"
                         " UNION  SELECT matricula, 'C' AS tpfolha, cod1 AS codigo,  valor1 AS valor FROM "
                         "KVBDXX02AC1 UNION  SELECT matricula, 'N' AS tpfolha, cod2 AS codigo"));
    QVERIFY(!uniao.contains("cod10 "));
    QVERIFY(uniao.endsWith("cod17 AS codigo,  valor17 AS valor FROM KVBDXX02AC1"));
    // Same union, but each branch filters out slots whose code is empty.
    const QString comCodigo = TComandosSql::SqlSlotsComCodigo("JAN", {"AC1"});
    QVERIFY(comCodigo.startsWith(" SELECT matricula, 'N' AS tpfolha, cod1 AS codigo, valor1 AS valor FROM "
                                 "KVBDXX02JAN WHERE cod1 <> '' UNION "));
    QVERIFY(comCodigo.endsWith("valor17 AS valor FROM KVBDXX02AC1 WHERE cod17 <> ''"));
    // The FUNDEB flag is found by matching secretary plus sector from the personnel table, so a
    // matrícula with two personnel rows makes the subquery return two rows.
    QCOMPARE(TComandosSql::SqlFundeb("JAN"),
             QStringLiteral("SELECT fundebecontas\n  FROM KVB006JAN\n WHERE cdsecreta||cdsetor = (SELECT "
                            "cdsecreta||cdsetor\n                               FROM KVB001JAN\n"
                            "                              WHERE matricula = :matricula)\n"));
    // A sheet code that does not pass the builder's check raises Falha instead of being placed in
    // the text.
    QVERIFY_THROWS_EXCEPTION(Falha, TComandosSql::SqlSlotsDeEventos("JAN; DROP", {}));
}

void TestePagamentos::falhasDoPagamento()
{
    OperadorTeste operador;
    Cenario cenario;
    // 002 twice in the personnel table: the FUNDEB statement cannot tell his department.
    cenario.pessoal("002", "01", "001", "002", "09", "2", "");
    for (bool porItem : {false, true}) {
        TEstadoEcontas estado;
        TContextoGeracao contexto;
        UsarConsultasPorItem(contexto, porItem);
        cenario.prepararEstado(estado, contexto);
        // Row 1 of Econtas040 is 002, so the failure comes at his payment.
        estado.Econtas040.irParaLinha(1);
        try {
            GerarArquivoEcontas43(estado, contexto);
            QFAIL("the payment should fail");
        } catch (const Falha &f) {
            // The message joins the payment step's text and the FUNDEB step's with "\r", outer
            // step first.
            QVERIFY2(f.mensagem().startsWith("ERRO ao persistir registro do Econtas 041!\rERRO carregar "
                                             "FUNDEBECONTAS!\r"),
                     qPrintable(f.mensagem()));
        }
        // Both paths' passes must start clean: the next prepararEstado adds the records 040 again
        // and the next pass writes 043 again.
        cenario.banco.executar("DELETE FROM ECONTAS_040");
        cenario.banco.executar("DELETE FROM ECONTAS_043");
    }
    // Without the leave table the leave lookup cannot run and must raise Falha with its own
    // message.
    cenario.banco.executar("DROP TABLE KVB017");
    try {
        TComandosSql::LicencaGestante("01", "2024", "004", 1);
        QFAIL("the leave lookup should fail");
    } catch (const Falha &f) {
        QVERIFY(f.mensagem().startsWith("ERRO ao verificar se servidor está de Licença Maternidade!\r"));
    }
}

void TestePagamentos::decimoTerceiroAusente()
{
    OperadorTeste operador;
    Cenario cenario;
    TEstadoEcontas estado;
    TContextoGeracao contexto;
    // No UsarConsultasPorItem call: the context's default path is used, only for 001, the first
    // record.
    cenario.prepararEstado(estado, contexto);
    // Empty 13th-advance and complementary sets: 05 drops to the monthly 80 + 20 = 100, K2 (from
    // VALAULAS) and every type 2 item disappear, while the AZ1 IRRF13 still gives Y5 7 under type
    // 3.
    estado.CDS_DECADIANT = RowSet();
    estado.CDS_COMPLEMENTAR = RowSet();
    estado.Econtas040.first();
    GerarArquivoEcontas43(estado, contexto);
    QCOMPARE(
        cenario.banco.linhas(
            "SELECT TIPOPAGTO, CODEVENTO, CAST(VALOR AS VARCHAR(20)) AS VALOR FROM ECONTAS_043 "
            "ORDER BY TIPOPAGTO, CODEVENTO"),
        (QStringList{"TIPOPAGTO=1|CODEVENTO=05|VALOR=100.0000", "TIPOPAGTO=1|CODEVENTO=06|VALOR=40.0000",
                     "TIPOPAGTO=1|CODEVENTO=K1|VALOR=1000.0000", "TIPOPAGTO=1|CODEVENTO=K3|VALOR=150.0000",
                     "TIPOPAGTO=1|CODEVENTO=K8|VALOR=120.0000", "TIPOPAGTO=1|CODEVENTO=K9|VALOR=20.0000",
                     "TIPOPAGTO=1|CODEVENTO=W1|VALOR=999.0000", "TIPOPAGTO=3|CODEVENTO=Y5|VALOR=7.0000"}));
}

QTEST_GUILESS_MAIN(TestePagamentos)
#include "test_pagamentos.moc"
