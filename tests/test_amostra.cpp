// The sample-database generator: the check digits it completes, determinism, and a sample whose tables agree
// with one another and with the checks of the critique (clean months stay clean, the problem month is not).
#include "common/DigitosVerificadores.h"
#include "common/Falha.h"
#include "common/uUtil.h"
#include "criticas/uCriticasController.h"
#include "db/Conexao.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "fixtures/lib/GeradorAmostra.h"
#include "fixtures/lib/ModeloAmostra.h"
#include "generation/ComandosFontes.h"
#include "generation/ComandosItens.h"
#include "generation/ComandosSelecao.h"
#include "support/OperadorTeste.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The size of the shared sample. The personnel check expects more than 8/10 of it, which is 48
// rows.
constexpr int ServidoresDaAmostra = 60;

// Default parameters except the staff count. MontarModelo reuses them so its planted failures
// match the database built in initTestCase.
ParametrosAmostra ParametrosDoTeste()
{
    ParametrosAmostra p;
    p.servidores = ServidoresDaAmostra;
    return p;
}

// Every row of a query as one text line, sorted: a comparable picture of table contents.
QStringList despejo(const QString &sql)
{
    RowSet r = RowSet::abrir(sql);
    QStringList linhas;
    for (r.first(); !r.eof(); r.next()) {
        QStringList valores;
        for (int c = 0; c < r.quantidadeCampos(); ++c)
            valores << r.texto(c);
        linhas << valores.join(QLatin1Char('|'));
    }
    linhas.sort();
    return linhas;
}

// First column only, kept in query order.
QStringList coluna(const QString &sql)
{
    RowSet r = RowSet::abrir(sql);
    QStringList valores;
    for (r.first(); !r.eof(); r.next())
        valores << r.texto(0);
    return valores;
}

int contar(const QString &sql)
{
    // The first field of the first row read as an integer; meant for COUNT queries.
    RowSet r = RowSet::abrir(sql);
    r.first();
    return r.inteiro(r.campos().first());
}

// Owns a TConexao to one file. On destruction it releases it, then closes and removes the
// Sql::NomeConexao connection, so another Conectado can open under that name.
class Conectado {
public:
    explicit Conectado(const QString &caminho) : m_conexao(std::make_unique<TConexao>(caminho)) {}
    ~Conectado()
    {
        m_conexao.reset();
        QSqlDatabase::database(Sql::NomeConexao, false).close();
        QSqlDatabase::removeDatabase(Sql::NomeConexao);
    }
    bool aberto() const { return m_conexao->getConexao().isOpen(); }

private:
    std::unique_ptr<TConexao> m_conexao;
};

} // namespace

class TesteAmostra : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void completarDigitos();
    void mesmaSementeMesmoBancoOutraSementeOutro();
    void parametrosInvalidosNaoTocamNoArquivo();
    void folhasDoAno();
    void documentosValidosNomesAcentuados();
    void cargosEUnidadesDosServidores();
    void eventosDasFolhasDefinidosNoMes();
    void todoSetorEnviadoTemServidorPago();
    void casosEspeciais();
    void criticaLimpaForaDoMesComProblemas();
    void folhasExtrasEntramNaSelecao();

private:
    QMap<QString, int> achadosDaCritica(const QString &mes);
    QStringList setoresSemServidorPago(const QString &mes);

    // Declared first, so it is constructed before the other members and destroyed after them.
    OperadorTeste m_operador;
    QTemporaryDir m_pasta;
    QString m_amostra;
    // Most tests read the shared sample through this connection. Only the seed test swaps it out
    // for a while.
    std::unique_ptr<Conectado> m_conexao;
};

void TesteAmostra::initTestCase()
{
    QVERIFY(m_pasta.isValid());
    m_amostra = m_pasta.filePath(QStringLiteral("amostra.fdb"));
    // Built once for the whole test case, so every test reads the same file.
    const ResumoAmostra resumo = CriarBancoAmostra(m_amostra, ParametrosDoTeste());
    QVERIFY(resumo.linhas > 0);
    m_conexao = std::make_unique<Conectado>(m_amostra);
    QVERIFY(m_conexao->aberto());
}

void TesteAmostra::cleanupTestCase()
{
    // Closes the connection before the temporary folder holding the file is removed.
    m_conexao.reset();
}

void TesteAmostra::completarDigitos()
{
    using namespace DigitosVerificadores;
    QCOMPARE(CompletarCPF("529982247"), QStringLiteral("52998224725"));
    QCOMPARE(CompletarPIS("1234567891"), QStringLiteral("12345678919"));
    QCOMPARE(CompletarCNPJ("112223330001"), QStringLiteral("11222333000181"));
}

void TesteAmostra::mesmaSementeMesmoBancoOutraSementeOutro()
{
    // The tables compared between the three generated files.
    const QStringList consultas = {"SELECT * FROM KVB001FEV",    "SELECT * FROM KVBDXX02FEV",
                                   "SELECT * FROM KVBDXX02BC1",  "SELECT * FROM KVB017",
                                   "SELECT * FROM KVBW9927",     "SELECT * FROM TB_GESTANTE",
                                   "SELECT * FROM CARGO_ECONTAS"};
    // Builds a one-month sample of 45 staff members with the given seed into its own file. It
    // dumps the listed tables while its own connection is open; that connection closes when the
    // lambda returns.
    auto gerar = [&](const QString &nome, quint64 semente) {
        ParametrosAmostra p;
        p.servidores = 45;
        p.semente = semente;
        p.meses = {"FEV"};
        const QString caminho = m_pasta.filePath(nome);
        CriarBancoAmostra(caminho, p);
        Conectado c(caminho);
        QStringList tudo;
        for (const QString &sql : consultas)
            tudo << despejo(sql);
        return tudo;
    };
    m_conexao.reset(); // one connection named FDConn at a time
    const QStringList primeira = gerar("a.fdb", 11);
    const QStringList segunda = gerar("b.fdb", 11);
    const QStringList outra = gerar("c.fdb", 12);
    m_conexao = std::make_unique<Conectado>(m_amostra);
    // More lines than three per staff member, so the comparisons below are not made between
    // near-empty dumps.
    QVERIFY(primeira.size() > 45 * 3);
    QCOMPARE(segunda, primeira);
    QVERIFY(outra != primeira);
}

void TesteAmostra::parametrosInvalidosNaoTocamNoArquivo()
{
    // A file with known bytes. Both invalid calls must throw Falha and leave it byte for byte as
    // it was.
    const QString caminho = m_pasta.filePath(QStringLiteral("existente.fdb"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("conteúdo anterior");
    arquivo.close();
    ParametrosAmostra poucos;
    poucos.servidores = Amostra::MinimoServidores - 1;
    QVERIFY_THROWS_EXCEPTION(Falha, CriarBancoAmostra(caminho, poucos));
    ParametrosAmostra mesErrado;
    mesErrado.meses = {"JAN", "jan"};
    QVERIFY_THROWS_EXCEPTION(Falha, CriarBancoAmostra(caminho, mesErrado));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(arquivo.readAll(), QByteArray("conteúdo anterior"));
}

void TesteAmostra::folhasDoAno()
{
    // Sheet codes come from the system catalog: the three characters after the eight of the
    // prefix, so KVBDXX02BC1 gives BC1.
    const QStringList folhas = coluna("SELECT DISTINCT TRIM(SUBSTRING(RDB$RELATION_NAME FROM 9 FOR 3)) FROM "
                                      "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME LIKE 'KVBDXX02%'");
    // The months of ArrayMesNumero, plus the complementary sheet and the two 13th-salary sheets.
    QStringList esperadas = ArrayMesNumero;
    esperadas << "BC1"
              << "LY1"
              << "LZ1";
    esperadas.sort();
    QStringList obtidas = folhas;
    obtidas.sort();
    QCOMPARE(obtidas, esperadas);
    for (const QString &f : esperadas) {
        // In every sheet, fechamento holds only F or T, and the department and personnel tables
        // are not empty.
        QVERIFY2(contar("SELECT COUNT(*) FROM KVB006" + f + " WHERE fechamento NOT IN ('F', 'T')") == 0,
                 qPrintable(f));
        QVERIFY2(contar("SELECT COUNT(*) FROM KVB006" + f) > 0, qPrintable(f));
        QVERIFY2(contar("SELECT COUNT(*) FROM KVB001" + f) > 0, qPrintable(f));
    }
    // Every personnel row has its payroll row and the other way round.
    for (const QString &f : esperadas)
        QCOMPARE(contar("SELECT COUNT(*) FROM KVB001" + f + " p JOIN KVBDXX02" + f +
                        " r ON r.matricula = p.matricula"),
                 contar("SELECT COUNT(*) FROM KVBDXX02" + f));
    // KVB020 holds exactly this one row.
    QCOMPARE(despejo("SELECT ano, nummes, mes, geral FROM KVB020"), QStringList{"2024|02|BC1|T"});
    // A new sample has no control rows.
    QCOMPARE(contar("SELECT COUNT(*) FROM CTRL_TCMTPA"), 0);
    // Everyone active in December is in both 13th-salary sheets.
    QCOMPARE(contar("SELECT COUNT(*) FROM KVBDXX02LY1"),
             contar("SELECT COUNT(*) FROM KVBDXX02DEZ WHERE ativo = 'T'"));
    QCOMPARE(contar("SELECT COUNT(*) FROM KVBDXX02LZ1"),
             contar("SELECT COUNT(*) FROM KVBDXX02DEZ WHERE ativo = 'T'"));
}

void TesteAmostra::documentosValidosNomesAcentuados()
{
    RowSet cliente = RowSet::abrir("SELECT * FROM KVB003");
    QCOMPARE(cliente.recordCount(), 1);
    cliente.first();
    QVERIFY(DigitosVerificadores::CNPJValido(cliente.texto("cgc")));
    // The client's TCM code has six characters.
    QCOMPARE(cliente.texto("codtcm").size(), 6);
    QVERIFY(!cliente.texto("codibge_municipio").isEmpty());
    for (const QString &cnpj : coluna("SELECT DISTINCT cgc FROM KVB006JAN WHERE cgc <> ''"))
        QVERIFY2(DigitosVerificadores::CNPJValido(cnpj), qPrintable(cnpj));
    // At least two distinct CNPJs among the sector 000 rows of January.
    QVERIFY(coluna("SELECT DISTINCT cgc FROM KVB006JAN WHERE cdsetor = '000' AND cgc <> ''").size() >= 2);

    // Valid documents and one CPF per person, but for what the sample plants for the Conferência.
    QMap<QString, FalhaPlantada> plantadas;
    for (const ServidorAmostra &s : MontarModelo(ParametrosDoTeste()).servidores)
        if (s.falha != FalhaPlantada::Nenhuma)
            plantadas.insert(s.matricula, s.falha);
    // Exactly four staff members carry a planted failure.
    QCOMPARE(plantadas.size(), 4);
    RowSet pessoal = RowSet::abrir("SELECT * FROM KVB001JAN");
    QVERIFY(pessoal.recordCount() > ServidoresDaAmostra * 8 / 10);
    QSet<QString> cpfs;
    bool temAcento = false;
    for (pessoal.first(); !pessoal.eof(); pessoal.next()) {
        // Matrículas are trimmed before lookup. An unplanted matrícula gets the map's default
        // value, so its CPF and PIS must be valid.
        const FalhaPlantada falha = plantadas.value(pessoal.texto("matricula").trimmed());
        QCOMPARE(DigitosVerificadores::CPFValido(pessoal.texto("cpf")),
                 falha != FalhaPlantada::CpfComDigitoErrado);
        QCOMPARE(DigitosVerificadores::PISValido(pessoal.texto("pispasep")),
                 falha != FalhaPlantada::PisComDigitoRepetido);
        QVERIFY(pessoal.texto("nome").size() <= 40);
        QVERIFY(pessoal.texto("sexo") == "1" || pessoal.texto("sexo") == "2");
        cpfs.insert(pessoal.texto("cpf"));
        // Any accented capital letter in a name counts.
        temAcento = temAcento || pessoal.texto("nome").contains(QRegularExpression("[ÁÉÍÓÚÂÊÔÃÕÇ]"));
    }
    // Exactly one CPF repeats across all personnel rows.
    QCOMPARE(cpfs.size(), pessoal.recordCount() - 1); // the second post shares its CPF
    QVERIFY(temAcento);
}

void TesteAmostra::cargosEUnidadesDosServidores()
{
    for (const QString &mes : ArrayMesNumero) {
        // Every staff member's position is configured for the month (the positions join on it).
        QCOMPARE(
            contar(
                "SELECT COUNT(*) FROM KVB001" + mes +
                " p WHERE NOT EXISTS (SELECT 1 FROM CARGO_ECONTAS c "
                "WHERE c.codcargo = p.funcao AND c.codvinculo = p.sistema AND c.codigo = p.funcao||p.sistema "
                "AND c.quadrimestre = '" +
                NumeroMesDoCodigo(mes) + "')"),
            0);
        // Unit codes have six digits and a name, except the one left unnamed in the problem month.
        const QStringList semNome =
            coluna("SELECT DISTINCT codundorca FROM KVB006" + mes +
                   " d WHERE NOT EXISTS "
                   "(SELECT 1 FROM UNIDADE_ORCAMENTARIA u WHERE u.codigo_unidade = d.codundorca)");
        // Only the problem month has a unit code missing from UNIDADE_ORCAMENTARIA, and it has
        // exactly one.
        QCOMPARE(semNome.size(), mes == Amostra::MesComProblemas ? 1 : 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM KVB006" + mes + " WHERE CHAR_LENGTH(codundorca) <> 6"), 0);
        // Every sector 000 row's managing unit must exist in UNIDADE_ORCAMENTARIA.
        QCOMPARE(contar("SELECT COUNT(*) FROM KVB006" + mes +
                        " d WHERE cdsetor = '000' AND NOT EXISTS (SELECT 1 "
                        "FROM UNIDADE_ORCAMENTARIA u WHERE u.codigo_unidade = d.codundgestor)"),
                 0);
    }
    // Two or more managing units, several budget units, one department not sent, FUNDEB departments.
    QVERIFY(contar("SELECT COUNT(DISTINCT codundgestor) FROM KVB006JAN WHERE cdsetor = '000'") >= 2);
    QVERIFY(contar("SELECT COUNT(DISTINCT codundorca) FROM KVB006JAN") >= 4);
    QCOMPARE(contar("SELECT COUNT(*) FROM KVB006JAN WHERE naoenvtrib = 'T'"), 1);
    QVERIFY(contar("SELECT COUNT(*) FROM KVB006JAN WHERE fundebecontas = 'T' AND status = '1' AND naoenvtrib "
                   "= 'F'") > 0);
    // No position has zero or negative vacancies or an empty type.
    QCOMPARE(
        contar(
            "SELECT COUNT(*) FROM CARGO_ECONTAS WHERE numvagas <= 0 OR tipocargo = '' OR tipocargo IS NULL"),
        0);
}

void TesteAmostra::eventosDasFolhasDefinidosNoMes()
{
    // Each part fills %1 with the slot number now and leaves %2 for the sheet. At 876, arg
    // replaces the lowest placeholder left, %2, in every part, so cod11 reads from KVBDXX02BC1 for
    // BC1.
    QStringList partes;
    for (const char *n :
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11", "12", "13", "14", "15", "16", "17"})
        partes << QStringLiteral("SELECT cod%1 AS codigo FROM KVBDXX02%2 WHERE cod%1 <> ''")
                      .arg(QLatin1String(n));
    // Each sheet with the month whose event table defines its events.
    const QList<QPair<QString, QString>> folhas = {{"JAN", "JAN"}, {"FEV", "FEV"}, {"BC1", "FEV"},
                                                   {"JUN", "JUN"}, {"DEZ", "DEZ"}, {"LY1", "DEZ"},
                                                   {"LZ1", "DEZ"}};
    // Each code used in a sheet must be defined in the KVB010 table of its month. BC1 uses FEV,
    // and LY1 and LZ1 use DEZ.
    for (const auto &[folha, mesDaFolha] : folhas) {
        const QString uniao = partes.join(QStringLiteral(" UNION ")).arg(folha);
        const QStringList indefinidos = coluna("SELECT DISTINCT codigo FROM (" + uniao +
                                               ") s WHERE NOT EXISTS (SELECT 1 "
                                               "FROM KVB010" +
                                               mesDaFolha + " e WHERE e.codigo = s.codigo)");
        QVERIFY2(indefinidos.isEmpty(), qPrintable(folha + ": " + indefinidos.join(',')));
        // Each sheet must also use at least one code.
        QVERIFY2(!coluna("SELECT DISTINCT codigo FROM (" + uniao + ") s").isEmpty(), qPrintable(folha));
    }
    // Discounts, bonuses of every type and fixed events are all in use.
    QVERIFY(contar("SELECT COUNT(*) FROM KVB010JAN WHERE natureza = 'D'") > 0);
    // The set of tipograt values must be exactly these three, sorted as text.
    QCOMPARE(coluna("SELECT DISTINCT TRIM(tipograt) FROM KVB010JAN WHERE tipograt IS NOT NULL ORDER BY 1"),
             QStringList({"0", "1", "99"}));
    QVERIFY(contar("SELECT COUNT(*) FROM KVB010JAN WHERE obs = '#FIXO#'") > 0);
    // Exactly one active event has partevent G.
    QCOMPARE(contar("SELECT COUNT(*) FROM KVB010JAN WHERE partevent = 'G' AND status = '1'"), 1);
}

QStringList TesteAmostra::setoresSemServidorPago(const QString &mes)
{
    // Secretaria plus sector codes of sent sectors other than 000 that have no active staff member
    // with totprov above zero.
    return coluna(
        "SELECT d.cdsecreta||d.cdsetor FROM KVB006" + mes +
        " d WHERE d.cdsetor <> '000' AND "
        "d.naoenvtrib = 'F' AND NOT EXISTS (SELECT 1 FROM KVB001" +
        mes + " p JOIN KVBDXX02" + mes +
        " f ON f.matricula = p.matricula WHERE p.cdsecreta = d.cdsecreta AND p.cdsetor = d.cdsetor AND "
        "f.ativo = 'T' AND f.totprov > 0)");
}

void TesteAmostra::todoSetorEnviadoTemServidorPago()
{
    for (const QString &mes : ArrayMesNumero)
        QVERIFY2(setoresSemServidorPago(mes).isEmpty(),
                 qPrintable(mes + ": " + setoresSemServidorPago(mes).join(',')));
}

void TesteAmostra::casosEspeciais()
{
    // Maternity leave from January to May, with its values for each month of the leave, and one from
    // October to February, whose 13th-salary sheets' values carry an empty month.
    const QStringList gestantes =
        coluna("SELECT matricula FROM KVB017 WHERE codfol = '14' ORDER BY dtinicio");
    QCOMPARE(gestantes.size(), 2);
    QCOMPARE(coluna("SELECT descricao FROM AFASTFOLHA WHERE codigo = '14'").size(), 1);
    QCOMPARE(coluna("SELECT DISTINCT mes FROM TB_GESTANTE WHERE matricula = '" + gestantes.first() +
                    "' ORDER BY 1"),
             QStringList({"01", "02", "03", "04", "05"}));
    // The two 13th-salary rows have a month of two spaces, so they sort before the numbered
    // months.
    QCOMPARE(coluna("SELECT DISTINCT mes || '/' || tpfolha FROM TB_GESTANTE WHERE matricula = '" +
                    gestantes.last() + "' ORDER BY 1"),
             QStringList({"  /LY1", "  /LZ1", "10/OUT", "11/NOV", "12/DEZ"}));
    // Equal event slots of one staff member, and an event slot under a fixed item's code.
    QStringList partes;
    // UNION ALL keeps repeated rows. Grouping by matrícula, code and value then finds a staff
    // member with two equal slots.
    for (int n : TComandosSql::NumerosDosSlotsDeEventos())
        partes << QStringLiteral(
                      "SELECT matricula, cod%1 AS c, valor%1 AS v FROM KVBDXX02FEV WHERE cod%1 <> ''")
                      .arg(n);
    QVERIFY(contar("SELECT COUNT(*) FROM (SELECT matricula FROM (" + partes.join(" UNION ALL ") +
                   ") GROUP BY matricula, c, v HAVING COUNT(*) > 1)") > 0);
    QVERIFY(contar("SELECT COUNT(*) FROM KVBDXX02FEV WHERE 'K3' IN (cod1, cod2, cod3, cod4, cod5)") > 0);
    // Exactly one positive January TB_GESTANTE row for the single G event.
    QCOMPARE(contar("SELECT COUNT(*) FROM TB_GESTANTE t WHERE t.evento = (SELECT codigo FROM KVB010JAN "
                    "WHERE partevent = 'G') AND t.tpfolha = 'JAN' AND t.valor > 0"),
             1);
    // Dismissals in the months the staff records read them from.
    QVERIFY(contar("SELECT COUNT(*) FROM KVB017 WHERE tipo = '2' AND codfol = '22' AND anoref = '2024' AND "
                   "mesref IN ('01', '02', '03', '04')") >= 2);
    // A staff member without earnings in January who travels that month.
    QCOMPARE(contar("SELECT COUNT(*) FROM KVBDXX02JAN f JOIN KVBW9927 d ON d.matricula = f.matricula WHERE "
                    "f.totprov = 0 AND f.ativo = 'T' AND EXTRACT(MONTH FROM d.dtato) = 1 AND "
                    "EXTRACT(MONTH FROM d.datempenho) = 1"),
             1);
    // The complementary sheet is not empty, and every matrícula in it exists in the February
    // personnel table.
    QVERIFY(contar("SELECT COUNT(*) FROM KVBDXX02BC1") > 0);
    QVERIFY(contar("SELECT COUNT(*) FROM KVBDXX02BC1 c WHERE NOT EXISTS (SELECT 1 FROM KVB001FEV p WHERE "
                   "p.matricula = c.matricula)") == 0);
}

// Every check of the critique, on the month's base selection and record sources: the number of
// findings of each group.
QMap<QString, int> TesteAmostra::achadosDaCritica(const QString &mes)
{
    RowSet cliente = RowSet::abrir("SELECT * FROM KVB003");
    cliente.first();
    // Selection type 0 for the month, the same base text that folhasExtrasEntramNaSelecao checks
    // for January. The four sources are opened from it, except ECONTAS_010, which takes the month.
    const QString sqlPadrao = TComandosSql::MontarTextosSelecao(0, mes, "2024").base;
    RowSet e010 = TComandosSql::AbrirTabelaECONTAS_010(mes);
    RowSet e020 = TComandosSql::AbrirTabelaECONTAS_020(sqlPadrao);
    RowSet e030 = TComandosSql::AbrirTabelaECONTAS_030(NumeroMesDoCodigo(mes), sqlPadrao);
    RowSet e040 = TComandosSql::AbrirTabelaECONTAS_040("2024", sqlPadrao);
    TCriticasController c(mes, cliente, sqlPadrao);
    QMap<QString, int> achados;
    // This check returns a bool, so it counts as 0 findings when it passes and 1 when it fails.
    achados["cargos"] = c.ValidaTabelaCargosEcontas() ? 0 : 1;
    achados["codigoTCM"] = int(c.VerificaCodigoTCMCliente().size());
    achados["eventos"] = int(c.RetornaEventosNaoConfigurados().size());
    achados["tiposCargos"] = int(c.RetornaCriticasNosTiposDeCargos().size());
    achados["cliente"] = int(c.RetornarCriticasSobCadastroCliente().size());
    achados["vagas"] = int(c.RetornaCriticasNosTiposDeCargosComVagasZeradas().size());
    achados["situacao"] = int(c.RetornaSituacaoFuncionalComCriticas().size());
    achados["tipoInvalido"] = int(c.RetornaServidoresComTiposCargosInvalidos().size());
    achados["semLei"] = int(c.RetornaCriticaDeCargosSemNumeroLeiCriacao(e030).size());
    achados["gestoras"] = int(c.RetornaCriticasSobUnidadesGestoras(e010).size());
    achados["naoConfiguradas"] = int(c.RetornaCriticasUnidadesOrcamentariasNaoConfiguradas().size());
    QStringList setores;
    // This check also fills setores, whose size is recorded as a group of its own.
    achados["orcamentarias"] = int(c.RetornaCriticasSobUnidadesOrcamentarias(e020, setores).size());
    achados["setores"] = int(setores.size());
    achados["funcionarios"] = int(c.RetornaFuncionariosComCriticas(e040).size());
    return achados;
}

void TesteAmostra::criticaLimpaForaDoMesComProblemas()
{
    for (const QString &mes : ArrayMesNumero) {
        const QMap<QString, int> achados = achadosDaCritica(mes);
        QMap<QString, int> esperados;
        // The expected map takes its keys from the findings themselves, so every group is
        // compared. Each is zero, except six groups with exactly one finding in the problem month.
        for (auto it = achados.cbegin(); it != achados.cend(); ++it)
            esperados[it.key()] = 0;
        if (mes == Amostra::MesComProblemas) {
            for (const char *grupo :
                 {"eventos", "situacao", "tipoInvalido", "semLei", "naoConfiguradas", "funcionarios"})
                esperados[grupo] = 1;
        }
        QCOMPARE(achados, esperados);
    }
}

void TesteAmostra::folhasExtrasEntramNaSelecao()
{
    // An empty selection text gives -1, which tells a missing selection apart from one returning
    // no rows.
    auto linhas = [](const QString &sql) { return sql.isEmpty() ? -1 : RowSet::abrir(sql).recordCount(); };
    const auto fev = TComandosSql::MontarTextosSelecao(1, "FEV", "2024");
    // Selection type 1 for February: the complementary text returns the BC1 rows whose department
    // is sent.
    QCOMPARE(linhas(fev.complementar),
             contar("SELECT COUNT(*) FROM KVBDXX02BC1 f JOIN KVB001FEV p ON p.matricula = "
                    "f.matricula JOIN KVB006FEV d ON d.cdsecreta = p.cdsecreta AND "
                    "d.cdsetor = p.cdsetor WHERE d.naoenvtrib = 'F'"));
    // February has no 13th-salary selections.
    QVERIFY(fev.decimoAdiantamento.isEmpty() && fev.decimoFinal.isEmpty());
    const auto dez = TComandosSql::MontarTextosSelecao(1, "DEZ", "2024");
    // December has no complementary selection, and both 13th-salary selections return the same
    // number of rows.
    QVERIFY(dez.complementar.isEmpty());
    QVERIFY(linhas(dez.decimoAdiantamento) > 0);
    QCOMPARE(linhas(dez.decimoFinal), linhas(dez.decimoAdiantamento));
    // The staff member of the department not sent to the tribunal is left out of the selection.
    const int todos = contar("SELECT COUNT(*) FROM KVBDXX02JAN WHERE ativo = 'T' AND totprov > 0");
    const int naoEnviados =
        contar("SELECT COUNT(*) FROM KVBDXX02JAN f JOIN KVB001JAN p ON p.matricula = f.matricula "
               "JOIN KVB006JAN d ON d.cdsecreta = p.cdsecreta AND d.cdsetor = p.cdsetor "
               "WHERE d.naoenvtrib = 'T' AND f.ativo = 'T' AND f.totprov > 0");
    QVERIFY(naoEnviados > 0);
    // Plus the one paid only a per-diem in January.
    QCOMPARE(linhas(TComandosSql::MontarTextosSelecao(0, "JAN", "2024").base), todos - naoEnviados + 1);
}

QTEST_GUILESS_MAIN(TesteAmostra)
#include "test_amostra.moc"
