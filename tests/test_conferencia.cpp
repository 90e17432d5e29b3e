// The Conferência of a generated competence: the check digits against numbers worked out by hand, one
// staff member per fault beside clean ones, this month against the last, and the conferir verb.
#include "common/DigitosVerificadores.h"
#include "conferencia/CompetenciaDasTabelas.h"
#include "conferencia/Conferencia.h"
#include "db/RegistroSql.h"
#include "dominio/Competencia.h"
#include "export/ComandosExportacao.h"
#include "resumo/DocumentoResumo.h"
#include "resumo/TextoResumo.h"
#include "support/BancoTeste.h"
#include "support/EstadoMes.h"
#include "support/LoteTeste.h"
#include "support/OperadorTeste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QtTest>

using DigitosVerificadores::Problema;

namespace {

// Competences are written month first and then the four-digit year, so "022024" is February 2024.
// CnpjEntidade is one of the numbers the check-digit table lists as valid, and EnviarComFalhas
// sends February's managing unit under the same number ending in 2 instead of 1.
const QString Fevereiro = QStringLiteral("022024");
const QString Janeiro = QStringLiteral("012024");
const QString CnpjEntidade = QStringLiteral("11222333000181");

// A staff member as the work tables hold him: one monthly payment whose items add up to its totals,
// and the payroll row that paid it.
struct Servidor {
    // Joins the staff record, the payment, its items and the payroll row. Each fault is looked up
    // by this value in the findings.
    QString matricula;
    QString nome = QStringLiteral("SERVIDOR");
    QString cpf = {}; // empty: a valid one of his own
    QString pis = QStringLiteral("12345678919");
    QDate nascimento = QDate(1980, 5, 10);
    QDate admissao = QDate(2010, 3, 1);
    QDate demissao = {};
    QString uo = QStringLiteral("00002");
    // Amounts are kept as text and stored as given. The descontos figure fills TOTDESC,
    // CONTRIBPREV and the K8 discount item, so the totals and the items agree unless a test
    // changes one of them.
    QString bruto = QStringLiteral("3000");
    QString descontos = QStringLiteral("300");
    QString pago = {};        // the payroll's earnings; empty: the gross pay
    QString itemDoBruto = {}; // the item of the base pay; empty: the gross pay
};

// An invalid date, such as the default dismissal, becomes a null QVariant, so the column is
// written as NULL. A valid date is stored as a datetime at midnight.
QVariant Dia(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// Both maps are passed by value. QVariantMap::insert with a map overwrites any key already in
// base, so the caller's map is left alone and mais wins on shared columns.
QVariantMap Com(QVariantMap base, const QVariantMap &mais)
{
    base.insert(mais);
    return base;
}

// Writes the rows of one or more competences into a BancoTeste. Each Envio first writes the entity
// row in KVB003 and remembers the CPF it gave each registration, so the same Envio should send
// every month that must show the same people.
class Envio {
public:
    explicit Envio(BancoTeste &banco) : m_banco(banco)
    {
        banco.inserir("KVB003", {{"CGC", CnpjEntidade}, {"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}});
    }

    // The managing unit, its budget units and, in each, the positions given.
    void unidades(const QString &competencia, const QStringList &cargos = {QStringLiteral("001")},
                  const QString &cnpjDaUnidade = CnpjEntidade)
    {
        // The managing unit carries cnpjDaUnidade, which may differ from the entity's CNPJ. The
        // budget units and positions below always use CnpjEntidade.
        m_banco.inserir("ECONTAS_010", {{"COMPETENCIA", competencia},
                                        {"CNPJ", cnpjDaUnidade},
                                        {"UG", "00001"},
                                        {"DESCRICAO", "PREFEITURA"}});
        // Three budget units, 00002 to 00004, each with every position in cargos. The default is
        // three ECONTAS_030 rows, all with code 001.
        for (const QString &uo :
             {QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00004")}) {
            const QVariantMap unidade = {
                {"COMPETENCIA", competencia}, {"CNPJ", CnpjEntidade}, {"UG", "00001"}, {"UO", uo}};
            m_banco.inserir("ECONTAS_020", Com(unidade, {{"DESCRICAO", "UNIDADE " + uo}}));
            for (const QString &cargo : cargos)
                m_banco.inserir("ECONTAS_030",
                                Com(unidade, {{"CODIGO", cargo}, {"DESCRICAO", "CARGO " + cargo}}));
        }
        // Records the competence in the control row with a generation date. verboConferir later
        // adds a March control row without this date.
        m_banco.controle({.mesAno = competencia, .cnpj = CnpjEntidade, .geracao = QDate(2024, 3, 1)});
    }

    // One staff member makes six rows: the personal record (040), one payment (041), a base-pay
    // item and a K8 discount item (043), and a row in the month's payroll table.
    void servidor(const QString &competencia, const Servidor &s)
    {
        const QVariantMap chave = {{"COMPETENCIA", competencia},
                                   {"CNPJ", CnpjEntidade},
                                   {"UG", "00001"},
                                   {"UO", s.uo},
                                   {"MATRICULA", s.matricula}};
        // An explicit CPF in s wins. Otherwise cpfProprio gives the registration a valid number of
        // its own.
        const QString cpf = s.cpf.isEmpty() ? cpfProprio(s.matricula) : s.cpf;
        m_banco.inserir("ECONTAS_040", Com(chave, {{"CPF", cpf},
                                                   {"NOME", s.nome},
                                                   {"SEXO", 1},
                                                   {"DTNASC", Dia(s.nascimento)},
                                                   {"DTADMISSAO", Dia(s.admissao)},
                                                   {"DTDEMISSAO", Dia(s.demissao)},
                                                   {"PISPASEP", s.pis}}));
        // Every payment has type 1 and is dated the last day of the competence. The items below
        // copy this key, so they belong to exactly this payment.
        const QVariantMap pagamento =
            Com(chave, {{"TIPOPAGTO", 1}, {"DTPAGTO", Dia(UltimoDiaDaCompetencia(competencia))}});
        // Gratifications and other pay are zero, so the gross pay equals REMUNBASE. Discounts are
        // all pension contribution, with no income tax.
        m_banco.inserir("ECONTAS_041", Com(pagamento, {{"REMUNBASE", s.bruto},
                                                       {"TOTGRATFUNC", "0"},
                                                       {"TOTOUTREMU", "0"},
                                                       {"TOTDESC", s.descontos},
                                                       {"CONTRIBPREV", s.descontos},
                                                       {"IRRF", "0"},
                                                       {"CODCARGO", "001"}}));
        // Unless overridden, the base-pay item equals the gross pay, so the items add up to the
        // totals. For example, 000021 sends 2999.99 against a gross of 3000 and is expected to
        // give TOTAIS.
        const QString itemDoBruto = s.itemDoBruto.isEmpty() ? s.bruto : s.itemDoBruto;
        m_banco.inserir("ECONTAS_043",
                        Com(pagamento, {{"CODEVENTO", "01"}, {"TIPOGRAT", 99}, {"VALOR", itemDoBruto}}));
        // The only discount item, flagged DESCONTO 'T', has the same value as TOTDESC.
        m_banco.inserir("ECONTAS_043",
                        Com(pagamento, {{"CODEVENTO", "K8"}, {"VALOR", s.descontos}, {"DESCONTO", "T"}}));
        // Only January goes to the JAN payroll; every other competence writes to the FEV table.
        const QString folha = competencia == Janeiro ? QStringLiteral("JAN") : QStringLiteral("FEV");
        // The payroll's earnings are s.pago, or the gross pay when that is empty. For example,
        // 000020 pays 1500 against a sent 3000, which is expected to give ACIMA.
        m_banco.inserir(
            "KVBDXX02" + folha,
            {{"MATRICULA", s.matricula}, {"ATIVO", "T"}, {"TOTPROV", s.pago.isEmpty() ? s.bruto : s.pago}});
    }

    // Staff are written in list order.
    void servidores(const QString &competencia, const QList<Servidor> &lista)
    {
        for (const Servidor &s : lista)
            servidor(competencia, s);
    }

private:
    // The same in every month.
    QString cpfProprio(const QString &matricula)
    {
        // A new registration gets the base 200000000 plus the number of registrations seen so far,
        // completed with its check digits. The first gets 200000000 and the second 200000001.
        // Distinct bases keep generated CPFs from colliding, and the cache gives the same number
        // in every month.
        if (!m_cpfs.contains(matricula))
            m_cpfs.insert(matricula,
                          DigitosVerificadores::CompletarCPF(QString::number(200000000 + m_cpfs.size())));
        return m_cpfs.value(matricula);
    }

    // Not owned; the BancoTeste must outlive the Envio.
    BancoTeste &m_banco;
    QHash<QString, QString> m_cpfs;
};

// Works on a copy of s, so a Limpo value can be changed inline inside a list initializer.
Servidor Com(Servidor s, const std::function<void(Servidor &)> &mudanca)
{
    mudanca(s);
    return s;
}

// All other fields keep their defaults. These include an empty CPF, so servidor assigns a valid
// generated one.
Servidor Limpo(const QString &matricula)
{
    Servidor s;
    s.matricula = matricula;
    return s;
}

// "GRUPO chave" of each finding, sorted, for a comparison that shows what is missing and what is extra.
QStringList Achados(const ResultadoConferencia &r, const QStringList &grupos = {})
{
    // An empty grupos keeps every finding. Sorting makes the comparison independent of the order
    // the Conferência reports in; that order is checked separately.
    QStringList achados;
    for (const Achado &a : r.achados)
        if (grupos.isEmpty() || grupos.contains(a.grupo))
            achados << a.grupo + QLatin1Char(' ') + a.chave;
    achados.sort();
    return achados;
}

// Returns a pointer into r.achados, valid only while r lives, or nullptr if nothing matches. The
// callers dereference it directly, relying on an earlier Achados comparison that lists the key.
const Achado *AchadoDe(const ResultadoConferencia &r, const QString &grupo, const QString &chave)
{
    for (const Achado &a : r.achados)
        if (a.grupo == grupo && a.chave == chave)
            return &a;
    return nullptr;
}

ResultadoConferencia ConferirMes(const QString &competencia, const OpcoesConferencia &opcoes = {})
{
    // Builds the month's state with EstadoDoMes and lets Conferir read the work tables itself,
    // since no tables are passed.
    return Conferir(EstadoDoMes(competencia), opcoes);
}

// What a step logs where it takes the slower, surer path (the lines of --detalhes' room categories, the
// statements aside).
QStringList *g_desvios = nullptr;
// The handler is a capture-less lambda because qInstallMessageHandler takes a plain function
// pointer. That is why the list is reached through the global g_desvios.
QStringList Desvios(const std::function<void()> &passo)
{
    QStringList desvios;
    g_desvios = &desvios;
    // Turns on every econtas category except econtas.sql, so the statement log does not end up
    // among the captured lines.
    QLoggingCategory::setFilterRules(QStringLiteral("econtas.*=true\necontas.sql=false"));
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &contexto, const QString &texto) {
            // Keeps only the text before the first colon. A line such as "Resumo lido do banco: …"
            // is compared by its fixed part alone.
            if (QLatin1String(contexto.category).startsWith(QLatin1String("econtas.")))
                g_desvios->append(texto.section(QLatin1Char(':'), 0, 0));
        });
    passo();
    // Restores the previous handler and the default rules before returning, so later tests log as
    // usual.
    qInstallMessageHandler(anterior);
    QLoggingCategory::setFilterRules(QString());
    g_desvios = nullptr;
    return desvios;
}

// The summary and its reconciliation as the batch command prints them.
QStringList LinhasDoDocumento(const DocumentoResumo &d)
{
    // Summary lines followed by reconciliation lines: the form both sides are compared in.
    return LinhasResumo(d.resumo) + LinhasReconciliacao(d.reconciliacao);
}

// One staff member per fault, beside clean ones; the same staff sent in January so that the
// comparison finds nothing.
void EnviarComFalhas(BancoTeste &banco)
{
    // The expected group for each member is listed in achaCadaFalhaPlantada. 000001 is the clean
    // reference.
    Envio envio(banco);
    // The CPF faults on 000002 to 000004 are a wrong second digit, one repeated digit and ten
    // digits. 000005 has a wrong PIS digit. 000006 is born on his admission day, 000007 is
    // admitted after the competence, and 000008 is dismissed before his admission of 01/03/2010.
    const QList<Servidor> lista = {
        Limpo("000001"),
        Com(Limpo("000002"), [](Servidor &s) { s.cpf = "52998224726"; }),
        Com(Limpo("000003"), [](Servidor &s) { s.cpf = "11111111111"; }),
        Com(Limpo("000004"), [](Servidor &s) { s.cpf = "5299822472"; }),
        Com(Limpo("000005"), [](Servidor &s) { s.pis = "12345678910"; }),
        Com(Limpo("000006"), [](Servidor &s) { s.nascimento = QDate(2010, 3, 1); }),
        Com(Limpo("000007"), [](Servidor &s) { s.admissao = QDate(2024, 3, 4); }),
        Com(Limpo("000008"), [](Servidor &s) { s.demissao = QDate(2010, 2, 27); }),
        Com(Limpo("000009"), [](Servidor &s) { s.nascimento = QDate(1996, 3, 2); }),  // 13 at admission
        Com(Limpo("000010"), [](Servidor &s) { s.nascimento = QDate(1993, 3, 2); }),  // 16
        Com(Limpo("000011"), [](Servidor &s) { s.nascimento = QDate(1949, 2, 28); }), // 75 on 29/02/2024
        // 75 but dismissed, and 74 until the day after the competence: neither is a finding.
        Com(Limpo("000012"),
            [](Servidor &s) {
                // Born in 1940, so 84 at the end of February, but dismissed on the 10th: the age
                // check is expected to skip him.
                s.nascimento = QDate(1940, 1, 1);
                s.demissao = QDate(2024, 2, 10);
            }),
        Com(Limpo("000013"), [](Servidor &s) { s.nascimento = QDate(1949, 3, 1); }),
        // One person in two posts; then one CPF under two names.
        Com(Limpo("000014"), [](Servidor &s) { s.cpf = "11144477735"; }),
        Com(Limpo("000015"),
            [](Servidor &s) {
                s.cpf = "11144477735";
                // Same CPF and same name in budget units 00002 and 00003: both registrations are
                // expected under ACUMULO.
                s.uo = "00003";
            }),
        Com(Limpo("000016"), [](Servidor &s) { s.cpf = "12345678909"; }),
        Com(Limpo("000017"),
            [](Servidor &s) {
                s.cpf = "12345678909";
                // Same CPF under a different name: expected under both ACUMULO and CADASTRO for
                // each registration.
                s.nome = "OUTRO NOME";
            }),
        Com(Limpo("000018"),
            [](Servidor &s) {
                // Zero gross pay and 3000.01 of discounts against 3000 of gross are both expected
                // as REMUNERACAO.
                s.bruto = s.itemDoBruto = "0";
                s.descontos = "0";
            }),
        Com(Limpo("000019"), [](Servidor &s) { s.descontos = "3000.01"; }),
        Com(Limpo("000020"), [](Servidor &s) { s.pago = "1500"; }),
        Com(Limpo("000021"), [](Servidor &s) { s.itemDoBruto = "2999.99"; }),
    };
    // Both months send the same list. Only February's managing unit uses the CNPJ with the wrong
    // check digit, which is expected as "CNPJ 00001" with that number as its value.
    for (const QString &competencia : {Janeiro, Fevereiro}) {
        envio.unidades(competencia, {QStringLiteral("001")},
                       competencia == Fevereiro ? QStringLiteral("11222333000182") : CnpjEntidade);
        envio.servidores(competencia, lista);
    }
    // An item whose staff member has no record 040.
    banco.inserir("ECONTAS_043", {{"COMPETENCIA", Fevereiro},
                                  {"CNPJ", CnpjEntidade},
                                  {"UG", "00001"},
                                  {"UO", "00002"},
                                  {"MATRICULA", "000099"},
                                  {"TIPOPAGTO", 1},
                                  {"DTPAGTO", Dia(UltimoDiaDaCompetencia(Fevereiro))},
                                  {"CODEVENTO", "01"},
                                  {"VALOR", "10"}});
}

// January and February with the comparison's planted changes.
void EnviarDoisMeses(BancoTeste &banco)
{
    // January has positions 001 and 002 and February has 001 and 003, in each of the three budget
    // units. That gives three "cargo sumiu" findings for 002 and three "cargo novo" findings for
    // 003.
    Envio envio(banco);
    envio.unidades(Janeiro, {"001", "002"});
    envio.unidades(Fevereiro, {"001", "003"});
    // Registrations "100000" to "100011": the number is padded to two digits after the "1000"
    // prefix.
    QList<Servidor> fixos; // UO 00003: eight who stay; UO 00004: four who stay
    for (int i = 0; i < 12; ++i)
        fixos << Com(Limpo(QStringLiteral("1000%1").arg(i, 2, 10, QLatin1Char('0'))),
                     [i](Servidor &s) { s.uo = i < 8 ? "00003" : "00004"; });
    // A clean member in UO 00002 with the given gross. The base item follows the gross because
    // itemDoBruto stays empty.
    const auto bruto = [](const QString &matricula, const QString &valor) {
        return Com(Limpo(matricula), [valor](Servidor &s) { s.bruto = valor; });
    };
    envio.servidores(Janeiro, fixos);
    envio.servidores(Fevereiro, fixos);
    // January's UO 00002 holds A, B, C, L and D: 3000+3000+1000+5000+3000 = 15000 across five
    // people. E and F join the eight fixed staff in 00003, making ten people and 30000. P joins
    // the four in 00004, making five people and 15000.
    envio.servidores(Janeiro, {bruto("A", "3000"), bruto("B", "3000"), bruto("C", "1000"), bruto("L", "5000"),
                               Limpo("D"),
                               Com(Limpo("E"),
                                   [](Servidor &s) {
                                       s.uo = "00003";
                                       s.demissao = QDate(2024, 1, 20);
                                   }),
                               Com(Limpo("F"), [](Servidor &s) { s.uo = "00003"; }),
                               Com(Limpo("P"), [](Servidor &s) { s.uo = "00004"; })});
    // February's UO 00002 holds A, B, C, L and the new Q: 4500+3500+1600+3000+3000 = 15600. D
    // moves to 00003, giving nine people and 27000. E, F and P are gone, so 00004 has four people
    // and 12000, a 20 % drop.
    envio.servidores(Fevereiro, {bruto("A", "4500"), bruto("B", "3500"), bruto("C", "1600"),
                                 bruto("L", "3000"), Com(Limpo("D"), [](Servidor &s) { s.uo = "00003"; }),
                                 Com(Limpo("Q"), [](Servidor &s) { s.admissao = QDate(2024, 2, 5); })});
    // P's dismissal is in the leave register only.
    banco.inserir("KVB017", {{"MATRICULA", "P"}, {"TIPO", "2"}, {"DTINICIO", Dia(QDate(2024, 1, 31))}});
}

// What the comparison with another month reads of it: each staff member with his pay, in order, and
// the units and positions.
QStringList RetratoParaComparar(const CompetenciaEnviada &c)
{
    // Staff keep the order of c.servidores, so the comparison also checks that both readers list
    // people in the same order.
    QStringList linhas;
    for (const ServidorEnviado &s : c.servidores)
        linhas << QStringList{s.cnpj,
                              s.ug,
                              s.uo,
                              s.matricula,
                              s.nome,
                              s.admissao.toString(Qt::ISODate),
                              s.demissao.toString(Qt::ISODate),
                              s.codcargo,
                              s.bruto.paraTexto(),
                              s.brutoMensal.paraTexto(),
                              s.descontos.paraTexto()}
                      .join(QLatin1Char('|'));
    // QHash iteration order is unspecified, so each description map is written with sorted keys to
    // make the lines comparable.
    for (const QHash<QString, QString> *descricoes :
         {&c.cargos, &c.unidadesGestoras, &c.cnpjDasUnidadesGestoras, &c.unidadesOrcamentarias}) {
        QStringList chaves = descricoes->keys();
        chaves.sort();
        for (const QString &chave : chaves)
            linhas << chave + QLatin1Char('=') + descricoes->value(chave);
    }
    return linhas;
}

} // namespace

// Each *_data slot supplies the rows for the test slot of the same name. Every test except the
// check-digit ones and the usage checks builds its own BancoTeste and OperadorTeste.
class TesteConferencia : public QObject {
    Q_OBJECT
private slots:
    void digitosVerificadores_data();
    void digitosVerificadores();
    void achaCadaFalhaPlantada();
    void envioLimpoNaoTemAchados();
    void comparaComOMesAnterior();
    void semMesAnteriorGeradoDizQueNaoComparou();
    void tabelasDaExportacaoDaoOMesmoQueOBanco_data();
    void tabelasDaExportacaoDaoOMesmoQueOBanco();
    void resumoDasTabelasIgualAoDoBanco_data();
    void resumoDasTabelasIgualAoDoBanco();
    void verboConferir();
    void verboConferirRecusaUsoErradoAntesDeAbrirOBanco();
};

void TesteConferencia::digitosVerificadores_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<Problema>("problema");
    // Check digits worked out by hand from the weights.
    const QList<std::tuple<const char *, const char *, const char *, Problema>> casos = {
        {"CPF válido", "CPF", "52998224725", Problema::Nenhum},
        {"CPF válido 2", "CPF", "11144477735", Problema::Nenhum},
        {"CPF segundo dígito errado", "CPF", "52998224726", Problema::DigitoVerificador},
        {"CPF primeiro dígito errado", "CPF", "52998224715", Problema::DigitoVerificador},
        {"CPF um dígito repetido", "CPF", "11111111111", Problema::DigitoRepetido},
        {"CPF zeros", "CPF", "00000000000", Problema::DigitoRepetido},
        {"CPF curto", "CPF", "5299822472", Problema::Tamanho},
        {"CPF com pontuação", "CPF", "529.982.247-25", Problema::Tamanho},
        {"CPF vazio", "CPF", "", Problema::Tamanho},
        {"PIS válido", "PIS", "12345678919", Problema::Nenhum},
        {"PIS resto 1 dá zero", "PIS", "40000000000", Problema::Nenhum},
        {"PIS quase repetido", "PIS", "11111111116", Problema::Nenhum},
        {"PIS dígito errado", "PIS", "12345678910", Problema::DigitoVerificador},
        {"PIS repetido", "PIS", "22222222222", Problema::DigitoRepetido},
        {"PIS curto", "PIS", "1234567891", Problema::Tamanho},
        {"CNPJ válido", "CNPJ", "11222333000181", Problema::Nenhum},
        {"CNPJ válido 2", "CNPJ", "00000000000191", Problema::Nenhum},
        {"CNPJ dígito errado", "CNPJ", "11222333000182", Problema::DigitoVerificador},
        {"CNPJ repetido", "CNPJ", "00000000000000", Problema::DigitoRepetido},
        {"CNPJ com letra", "CNPJ", "1122233300018A", Problema::Tamanho},
        {"CNPJ curto", "CNPJ", "112223330001", Problema::Tamanho},
    };
    // Names and numbers are ASCII-only C strings passed through fromLatin1; the row name goes to
    // newRow as is.
    for (const auto &[nome, tipo, numero, problema] : casos)
        QTest::newRow(nome) << QString::fromLatin1(tipo) << QString::fromLatin1(numero) << problema;
}

void TesteConferencia::digitosVerificadores()
{
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(Problema, problema);
    using namespace DigitosVerificadores;
    // Each number goes to the classifier of its own type, chosen by the tipo column.
    const Problema achado = tipo == "CPF"   ? ProblemaCPF(numero)
                            : tipo == "PIS" ? ProblemaPIS(numero)
                                            : ProblemaCNPJ(numero);
    QCOMPARE(achado, problema);
    // The boolean check must agree with the classifier: valid exactly when the problem is Nenhum.
    const bool valido = tipo == "CPF"   ? CPFValido(numero)
                        : tipo == "PIS" ? PISValido(numero)
                                        : CNPJValido(numero);
    QCOMPARE(valido, problema == Problema::Nenhum);
}

void TesteConferencia::achaCadaFalhaPlantada()
{
    OperadorTeste operador;
    // JAN and FEV are the same suffixes Envio::servidor appends to the payroll table name.
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    EnviarComFalhas(banco);

    const ResultadoConferencia r = ConferirMes(Fevereiro);
    const QStringList esperados = {
        "ACIMA 000020",    "ACUMULO 000014",  "ACUMULO 000015", "ACUMULO 000016",     "ACUMULO 000017",
        "CADASTRO 000016", "CADASTRO 000017", "CNPJ 00001",     "CPF 000002",         "CPF 000003",
        "CPF 000004",      "DATAS 000006",    "DATAS 000007",   "DATAS 000008",       "DATAS 000009",
        "IDADE 000010",    "IDADE 000011",    "PIS 000005",     "REMUNERACAO 000018", "REMUNERACAO 000019",
        "SEM040 000099",   "TOTAIS 000021"};
    QCOMPARE(Achados(r), esperados);
    // 22 findings in all, split evenly between blocking and informative.
    QCOMPARE(r.quantidade(NivelAchado::Impeditivo), 11);
    QCOMPARE(r.quantidade(NivelAchado::Informativo), 11);
    // Blocking findings first, each group in its place.
    QCOMPARE(r.achados.first().grupo, QStringLiteral("CPF"));
    QCOMPARE(r.achados.last().grupo, QStringLiteral("ACIMA"));

    QCOMPARE(AchadoDe(r, "CPF", "000002")->valor, QStringLiteral("52998224726"));
    QVERIFY(AchadoDe(r, "CPF", "000003")->motivo.startsWith(QStringLiteral("é um só dígito repetido")));
    QVERIFY(AchadoDe(r, "CPF", "000004")->motivo.startsWith(QStringLiteral("não tem 11 dígitos")));
    QCOMPARE(AchadoDe(r, "DATAS", "000009")->valor,
             QStringLiteral("13 anos na admissão (nascimento em 02/03/1996, admissão em 01/03/2010)"));
    QCOMPARE(AchadoDe(r, "IDADE", "000011")->valor,
             QStringLiteral("75 anos no fim da competência (nascimento em 28/02/1949)"));
    QCOMPARE(AchadoDe(r, "ACIMA", "000020")->valor, QStringLiteral("envio R$ 3.000,00, folha R$ 1.500,00"));
    // Both registrations that share the CPF are named in the reason.
    QVERIFY(AchadoDe(r, "ACUMULO", "000014")->motivo.contains(QStringLiteral("matrículas 000014, 000015")));
    QVERIFY(AchadoDe(r, "TOTAIS", "000021")->valor.contains(QStringLiteral("2.999,99")));
    QCOMPARE(AchadoDe(r, "CNPJ", "00001")->valor, QStringLiteral("11222333000182"));
    QCOMPARE(TextoContagemConferencia(r), QStringLiteral("Conferência: 11 impeditivos, 11 informativos"));
}

void TesteConferencia::envioLimpoNaoTemAchados()
{
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    Envio envio(banco);
    // Only UO 00002 and 00004 have staff, so two unit rows are expected even though three units
    // are sent.
    const QList<Servidor> lista = {Limpo("000001"), Limpo("000002"),
                                   Com(Limpo("000003"), [](Servidor &s) { s.uo = "00004"; })};
    for (const QString &competencia : {Janeiro, Fevereiro}) {
        envio.unidades(competencia);
        envio.servidores(competencia, lista);
    }
    // The same people in both months, so the comparison with January, chosen by default, adds
    // nothing either.
    const ResultadoConferencia r = ConferirMes(Fevereiro);
    QCOMPARE(Achados(r), QStringList());
    QCOMPARE(r.anterior, Janeiro);
    QCOMPARE(r.unidades.size(), 2);
    QCOMPARE(TextoContagemConferencia(r), QStringLiteral("Conferência: 0 impeditivos, 0 informativos"));
}

void TesteConferencia::comparaComOMesAnterior()
{
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    EnviarDoisMeses(banco);
    // The groups produced by comparing two months. Other groups are filtered out here and checked
    // apart.
    const QStringList comparacao = {"ENTRADAS", "SAIDAS", "UNIDADE", "CARGOS", "VARIACAO", "QUADRO"};

    const ResultadoConferencia r = ConferirMes(Fevereiro);
    QCOMPARE(r.anterior, Janeiro);
    // B (+16,7 %) and C (+R$ 600,00) stay under one of the two limits; UO 00003 lost exactly 10 %.
    QCOMPARE(Achados(r, comparacao),
             QStringList({"CARGOS 002", "CARGOS 002", "CARGOS 002", "CARGOS 003", "CARGOS 003", "CARGOS 003",
                          "ENTRADAS Q", "QUADRO 00004", "SAIDAS E", "SAIDAS F", "SAIDAS P", "UNIDADE D",
                          "VARIACAO A", "VARIACAO L"}));
    QCOMPARE(Achados(r, {"ACIMA", "REMUNERACAO"}), QStringList());
    QCOMPARE(AchadoDe(r, "SAIDAS", "E")->valor, QStringLiteral("demissão em 20/01/2024"));
    QCOMPARE(AchadoDe(r, "SAIDAS", "P")->valor, QStringLiteral("demissão em 31/01/2024"));
    QCOMPARE(AchadoDe(r, "SAIDAS", "F")->valor, QStringLiteral("sem demissão registrada"));
    QCOMPARE(AchadoDe(r, "UNIDADE", "D")->valor,
             QStringLiteral("de UG 00001 UO 00002 para UG 00001 UO 00003"));
    QCOMPARE(AchadoDe(r, "VARIACAO", "A")->valor, QStringLiteral("de R$ 3.000,00 para R$ 4.500,00 (+50,0%)"));
    QCOMPARE(AchadoDe(r, "VARIACAO", "L")->valor, QStringLiteral("de R$ 5.000,00 para R$ 3.000,00 (-40,0%)"));
    QCOMPARE(AchadoDe(r, "CARGOS", "003")->valor, QStringLiteral("cargo novo"));
    QCOMPARE(AchadoDe(r, "CARGOS", "002")->valor, QStringLiteral("cargo sumiu"));

    // All three budget units have staff in one month or the other.
    QCOMPARE(r.unidades.size(), 3);
    const auto quadro = [&r](const QString &uo) {
        for (const QuadroUnidade &q : r.unidades)
            if (q.uo == uo)
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(q.servidoresAntes)
                    .arg(q.servidoresAgora)
                    .arg(q.brutoAntes.paraTexto(), q.brutoAgora.paraTexto());
        return QString();
    };
    // The figures are the sums worked out in EnviarDoisMeses, with four decimal places. UO 00003
    // loses exactly 10 % (30000 to 27000) and is not expected in QUADRO, while 00004 loses 20 %
    // and is.
    QCOMPARE(quadro("00002"), QStringLiteral("5 5 15000.0000 15600.0000"));
    QCOMPARE(quadro("00003"), QStringLiteral("10 9 30000.0000 27000.0000"));
    QCOMPARE(quadro("00004"), QStringLiteral("5 4 15000.0000 12000.0000"));

    // A limit of 60 % lets both changes of pay go.
    QCOMPARE(Achados(ConferirMes(Fevereiro, {.limitePercentual = 60}), {"VARIACAO"}), QStringList());
}

void TesteConferencia::semMesAnteriorGeradoDizQueNaoComparou()
{
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    EnviarDoisMeses(banco);
    // A month without staff is not read further: without an index every table read is a pass over
    // every month the table keeps.
    QStringList lidasDoMes;
    // Records the table after FROM for every statement that is given 122023 as a value. Only the
    // staff table is expected, since December has no staff.
    ObservarComandos([&](const QString &sql, const QVariantList &valores) {
        if (valores.contains(QStringLiteral("122023")))
            lidasDoMes
                << sql.simplified().section(QStringLiteral(" FROM "), 1, 1).section(QLatin1Char(' '), 0, 0);
    });
    const ResultadoConferencia r = ConferirMes(Fevereiro, {.anterior = QStringLiteral("122023")});
    // An empty function removes the observer before the checks.
    ObservarComandos({});
    QCOMPARE(lidasDoMes, QStringList{"ECONTAS_040"});
    // The missing month becomes a single finding, while r.anterior stays empty and no unit table
    // is built.
    QCOMPARE(Achados(r), QStringList{"ANTERIOR 122023"});
    QCOMPARE(r.achados.first().valor, QStringLiteral("competência 12/2023 não gerada"));
    QVERIFY(r.anterior.isEmpty());
    QVERIFY(r.unidades.isEmpty());
    // January has no month before it: the default is December of the year before.
    QCOMPARE(CompetenciaAnterior(Janeiro), QStringLiteral("122023"));
}

void TesteConferencia::tabelasDaExportacaoDaoOMesmoQueOBanco_data()
{
    QTest::addColumn<int>("cenario");
    QTest::newRow("uma falha por servidor") << 0;
    QTest::newRow("dois meses comparados") << 1;
}

// The export hands the Conferência the work tables it read, and without them the Conferência reads the
// tables itself; the findings, their order and the units must be those the engine's statements give.
void TesteConferencia::tabelasDaExportacaoDaoOMesmoQueOBanco()
{
    QFETCH(int, cenario);
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    // Scenario 0 plants the per-member faults; scenario 1 plants the two-month comparison.
    if (cenario == 0)
        EnviarComFalhas(banco);
    else
        EnviarDoisMeses(banco);
    const TEstadoEcontas estado = EstadoDoMes(Fevereiro);
    // The reference: findings from LerCompetenciaEnviada, which reads the work tables through
    // statements.
    const auto peloBanco = [&estado] {
        return LinhasConferencia(ConferirLeitura(estado, {}, LerCompetenciaEnviada(Fevereiro)));
    };
    const TComandosSql::TabelasExportacao t = TComandosSql::CarregaArquivosExportaEcontas(Fevereiro);
    const TabelasEnviadas enviadas = t.enviadas();
    // The export's loaded tables must be able to stand in for the database reads on unmodified
    // data.
    QVERIFY(CompetenciaDasTabelas(Fevereiro, enviadas).has_value());
    const QStringList pelasTabelas = LinhasConferencia(Conferir(estado, {}, &enviadas));
    QCOMPARE(pelasTabelas, peloBanco());
    // Called with no tables, Conferir must give the same lines.
    QCOMPARE(LinhasConferencia(Conferir(estado)), pelasTabelas);
    // The month compared with is read from its tables too, without its items.
    const TabelasDaCompetencia janeiro = LerTabelasDaCompetencia(Janeiro, false);
    const std::optional<CompetenciaEnviada> janeiroPelasTabelas =
        CompetenciaDasTabelas(Janeiro, janeiro.enviadas(), false);
    QVERIFY(janeiroPelasTabelas.has_value());
    QCOMPARE(RetratoParaComparar(*janeiroPelasTabelas),
             RetratoParaComparar(LerCompetenciaEnviada(Janeiro, false)));
    // Scenario 1 sends 20 people in January, the twelve fixed ones plus A to F, L and P, so the
    // check does not pass on an empty list.
    if (cenario == 1)
        QVERIFY(janeiroPelasTabelas->servidores.size() > 5);
    QVERIFY(pelasTabelas.size() > 5);

    // A registration in small letters, which every collation compares and orders alike: still read
    // here, with the same findings.
    const QString primeira =
        QStringLiteral("(SELECT MIN(MATRICULA) FROM ECONTAS_040 WHERE COMPETENCIA = '%1')").arg(Fevereiro);
    // In scenario 0 the smallest registration is 000001, and a000001 sorts after every digit-led
    // one whether or not case is ignored. In scenario 1 it is 100000, and a100000 sorts after B,
    // C, D, L and Q bytewise but before them when case is ignored. That is the scenario where
    // has_value is expected false.
    banco.executar(QStringLiteral("UPDATE ECONTAS_040 SET MATRICULA = 'a' || MATRICULA WHERE COMPETENCIA = "
                                  "'%1' AND MATRICULA = %2")
                       .arg(Fevereiro, primeira));
    const TComandosSql::TabelasExportacao outra = TComandosSql::CarregaArquivosExportaEcontas(Fevereiro);
    const TabelasEnviadas comMinuscula = outra.enviadas();
    // Whether or not the tables can stand in, the findings must match the statements' findings.
    QCOMPARE(CompetenciaDasTabelas(Fevereiro, comMinuscula).has_value(), cenario == 0);
    QCOMPARE(LinhasConferencia(Conferir(estado, {}, &comMinuscula)), peloBanco());
    QCOMPARE(LinhasConferencia(Conferir(estado)), peloBanco());

    // The same registration in small and in capital letters: one staff member under a case-blind
    // collation, two under a binary one. The statements decide, and the findings stay the same.
    banco.executar(QStringLiteral("UPDATE ECONTAS_040 SET MATRICULA = (SELECT UPPER(MATRICULA) FROM "
                                  "ECONTAS_040 WHERE COMPETENCIA = '%1' AND MATRICULA STARTING WITH 'a') "
                                  "WHERE COMPETENCIA = '%1' AND MATRICULA = (SELECT MIN(MATRICULA) FROM "
                                  "ECONTAS_040 WHERE COMPETENCIA = '%1')")
                       .arg(Fevereiro));
    const TComandosSql::TabelasExportacao terceira = TComandosSql::CarregaArquivosExportaEcontas(Fevereiro);
    const TabelasEnviadas emDuasCaixas = terceira.enviadas();
    // With a pair that differs only in case, the tables are expected to decline in both scenarios.
    QVERIFY(!CompetenciaDasTabelas(Fevereiro, emDuasCaixas).has_value());
    QCOMPARE(LinhasConferencia(Conferir(estado, {}, &emDuasCaixas)), peloBanco());
    QCOMPARE(LinhasConferencia(Conferir(estado)), peloBanco());
}

void TesteConferencia::resumoDasTabelasIgualAoDoBanco_data()
{
    QTest::addColumn<QStringList>("mudancas");
    QTest::addColumn<QStringList>("desvios");
    // Appended to every change so that January's rows stay untouched.
    const QString fev = QStringLiteral(" WHERE COMPETENCIA = '022024'");
    // Nothing changed: the summary comes entirely from the loaded rows, and nothing is logged.
    QTest::newRow("códigos simples") << QStringList() << QStringList();
    // Grouped alike under every collation: added up here.
    QTest::newRow("matrícula minúscula nos pagamentos")
        << QStringList{"UPDATE ECONTAS_041 SET MATRICULA = 'a' || MATRICULA" + fev +
                           " AND MATRICULA = '000001'",
                       "UPDATE ECONTAS_043 SET MATRICULA = 'a' || MATRICULA" + fev +
                           " AND MATRICULA = '000001'"}
        << QStringList();
    // One registration under a collation without case, two under a binary one: left to the engine.
    QTest::newRow("a mesma matrícula em minúscula e em maiúscula")
        << QStringList{"UPDATE ECONTAS_041 SET MATRICULA = 'a000001'" + fev + " AND MATRICULA = '000001'",
                       "UPDATE ECONTAS_043 SET MATRICULA = 'a000001'" + fev + " AND MATRICULA = '000001'",
                       "UPDATE ECONTAS_041 SET MATRICULA = 'A000001'" + fev + " AND MATRICULA = '000002'",
                       "UPDATE ECONTAS_043 SET MATRICULA = 'A000001'" + fev + " AND MATRICULA = '000002'"}
        << QStringList{"Pagamentos de ECONTAS_041 somados pelo banco",
                       "Itens de ECONTAS_043 somados pelo banco"};
    // Only 000002's discount item gets the lower-case mark; the items are then summed by the
    // database.
    QTest::newRow("marca de desconto minúscula")
        << QStringList{"UPDATE ECONTAS_043 SET DESCONTO = 't'" + fev +
                       " AND DESCONTO = 'T' AND MATRICULA = '000002'"}
        << QStringList{"Itens de ECONTAS_043 somados pelo banco"};
    // A second row for UO 00003 with another description: the whole summary is read from the
    // database.
    QTest::newRow("unidade com duas descrições")
        << QStringList{"INSERT INTO ECONTAS_020 (COMPETENCIA, CNPJ, UG, UO, DESCRICAO) VALUES ('022024', '" +
                       CnpjEntidade + "', '00001', '00003', 'OUTRA')"}
        << QStringList{"Resumo lido do banco"};
    // An item with a NULL budget unit also makes the whole summary come from the database.
    QTest::newRow("unidade sem código")
        << QStringList{"UPDATE ECONTAS_043 SET UO = NULL" + fev + " AND MATRICULA = '000003'"}
        << QStringList{"Resumo lido do banco"};
}

// The export's summary is added up from the work rows it loaded; wherever the engine might group those
// rows otherwise, the grouped statements run instead (and the log says so): both give the same lines.
// The items no total counts are there too: two of one event, types no total takes, NULL and empty
// marks, events out of order.
void TesteConferencia::resumoDasTabelasIgualAoDoBanco()
{
    QFETCH(QStringList, mudancas);
    QFETCH(QStringList, desvios);
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    EnviarComFalhas(banco);
    // The key shared by the extra items, all in February's UO 00002.
    const QVariantMap item = {{"COMPETENCIA", Fevereiro},
                              {"CNPJ", CnpjEntidade},
                              {"UG", "00001"},
                              {"UO", "00002"},
                              {"TIPOPAGTO", 1},
                              {"DTPAGTO", Dia(UltimoDiaDaCompetencia(Fevereiro))}};
    // Two Z1 items of 10.5 and 0.25, an A2 without TIPOGRAT, a 09 with no DESCONTO mark (NULL),
    // and a B3 with an empty mark.
    const QList<QVariantMap> soltos = {
        {{"MATRICULA", "000001"}, {"CODEVENTO", "Z1"}, {"TIPOGRAT", 5}, {"DESCONTO", "F"}, {"VALOR", "10.5"}},
        {{"MATRICULA", "000001"}, {"CODEVENTO", "Z1"}, {"TIPOGRAT", 5}, {"DESCONTO", "F"}, {"VALOR", "0.25"}},
        {{"MATRICULA", "000001"}, {"CODEVENTO", "A2"}, {"DESCONTO", "F"}, {"VALOR", "7"}},
        {{"MATRICULA", "000001"}, {"CODEVENTO", "09"}, {"TIPOGRAT", 7}, {"VALOR", "3"}},
        {{"MATRICULA", "000002"}, {"CODEVENTO", "B3"}, {"TIPOGRAT", 8}, {"DESCONTO", ""}, {"VALOR", "2"}},
    };
    for (const QVariantMap &mais : soltos)
        banco.inserir("ECONTAS_043", Com(item, mais));
    // The changes run after the extra items are inserted, so updates of 000001's items in
    // ECONTAS_043 also rename the Z1, A2 and 09 rows.
    for (const QString &sql : mudancas)
        banco.executar(sql);

    const TEstadoEcontas estado = EstadoDoMes(Fevereiro);
    const TComandosSql::TabelasExportacao t = TComandosSql::CarregaArquivosExportaEcontas(Fevereiro);
    const TabelasEnviadas enviadas = t.enviadas();
    DocumentoResumo dasTabelas;
    // Captures the log lines written while the summary is built from the loaded tables. The list
    // must match desvios exactly and in order, including being empty.
    QCOMPARE(Desvios([&] { dasTabelas = MontarDocumentoResumo(estado, &enviadas); }), desvios);
    // Without tables, MontarDocumentoResumo reads everything through the statements, giving the
    // reference lines.
    const DocumentoResumo doBanco = MontarDocumentoResumo(estado);
    QCOMPARE(LinhasDoDocumento(dasTabelas), LinhasDoDocumento(doBanco));
    // Z1 is expected to appear in the summary as an event missing from the event table.
    QVERIFY(LinhasDoDocumento(doBanco).join('\n').contains("evento Z1 sem definição na tabela de eventos"));
}

void TesteConferencia::verboConferir()
{
    OperadorTeste operador;
    BancoTeste banco({QStringLiteral("JAN"), QStringLiteral("FEV")});
    EnviarDoisMeses(banco);
    const QString csv = banco.pasta() + QStringLiteral("/conf.csv");
    const QString pdf = banco.pasta() + QStringLiteral("/conf.pdf");

    // Writes both the CSV and the PDF report in one run, in the test database's folder.
    ExecucaoLote lote =
        ExecutarLote(banco, "2024", "ANA", {"conferir", Fevereiro, "--csv", csv, "--pdf", pdf});
    // The 14 informative findings are those of comparaComOMesAnterior, and no blocking finding
    // gives exit code 0.
    QCOMPARE(lote.saida, 0); // only informative findings
    QVERIFY2(lote.saidaPadrao.startsWith(
                 QStringLiteral("Conferência da competência 02/2024, comparada com 01/2024\n"
                                "Impeditivos: 0\nInformativos: 14\n")),
             qPrintable(lote.saidaPadrao));
    QVERIFY(lote.saidaPadrao.endsWith(QStringLiteral("Conferência: 0 impeditivos, 14 informativos\n")));
    QFile arquivo(csv);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // The file starts with a UTF-8 byte-order mark, uses semicolons and ends lines with CR LF.
    // Splitting on '\n' leaves the '\r' on each line.
    QCOMPARE(linhas.first(), QByteArray("\xEF\xBB\xBFNível;Grupo;UG;UO;Matrícula;Nome;Valor;Motivo\r"));
    QCOMPARE(linhas.size(), 1 + 14 + 1); // the header, the findings, nothing after the last line break
    QFile relatorio(pdf);
    QVERIFY(relatorio.open(QIODevice::ReadOnly));
    QVERIFY(relatorio.readAll().startsWith("%PDF"));

    lote = ExecutarLote(banco, "2024", "ANA", {"conferir", Fevereiro, "--json", "--limite", "60"});
    QCOMPARE(lote.saida, 0);
    const QJsonObject json = QJsonDocument::fromJson(lote.saidaPadrao.toUtf8()).object();
    // A limit of 60 drops VARIACAO A and L: 14 - 2 = 12.
    QCOMPARE(json.value("informativos").toInt(), 12);
    QCOMPARE(json.value("anterior").toString(), Janeiro);
    QCOMPARE(json.value("unidades").toArray().size(), 3);

    // A blocking finding gives 3; a competence never generated is a failure, not a finding.
    banco.executar(
        "UPDATE ECONTAS_040 SET CPF = '11111111111' WHERE MATRICULA = 'A' AND COMPETENCIA = '022024'");
    QCOMPARE(ExecutarLote(banco, "2024", "ANA", {"conferir", Fevereiro}).saida, 3);
    // March gets a payroll table and a control row without a generation date, and no staff are
    // sent. Conferring it is expected to fail with code 1 and the "not yet generated" message.
    banco.criarFolha(QStringLiteral("MAR"));
    banco.controle({.mesAno = QStringLiteral("032024"), .cnpj = CnpjEntidade});
    lote = ExecutarLote(banco, "2024", "ANA", {"conferir", "032024"});
    QCOMPARE(lote.saida, 1);
    QVERIFY2(lote.erros.contains(QStringLiteral("ainda não foi gerada")), qPrintable(lote.erros));
}

void TesteConferencia::verboConferirRecusaUsoErradoAntesDeAbrirOBanco()
{
    // A database path that does not exist, so any attempt to open it would surface in the errors.
    const QString semBanco = QStringLiteral("/nao/existe.fdb");
    // The cases are: no competence, month 13, previous month equal to the current one, previous
    // month given as a bare year, limit zero, a non-numeric limit, and --csv without a file.
    const QList<QStringList> usos = {{"conferir"},
                                     {"conferir", "132024"},
                                     {"conferir", "022024", "--anterior", "022024"},
                                     {"conferir", "022024", "--anterior", "2024"},
                                     {"conferir", "022024", "--limite", "0"},
                                     {"conferir", "022024", "--limite", "trinta"},
                                     {"conferir", "022024", "--csv"}};
    for (const QStringList &uso : usos) {
        const ExecucaoLote lote = ExecutarLote(QStringList{semBanco, "2024", "ANA"} + uso);
        // Every misuse must exit with 2, and the error must never name the database file, so the
        // arguments are rejected before it is opened.
        QVERIFY2(lote.saida == 2, qPrintable(uso.join(' ') + ": " + lote.erros));
        QVERIFY2(!lote.erros.contains(QStringLiteral("existe.fdb")), qPrintable(lote.erros));
    }
}

// Generates main(), which creates the QApplication and runs every private slot in declaration
// order.
QTEST_MAIN(TesteConferencia)
#include "test_conferencia.moc"
