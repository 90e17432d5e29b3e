// econtas_bench [--50000] [--tamanhos 1000,5000,20000] [--atraso 1,10]: for each payroll size, a sample
// database (not timed), then the critique, generation and export of February (a complementary sheet) and
// December (both 13th-salary sheets) through the code the window and the batch command run, beside their
// floors. Each timed phase runs several times (3 up to 5,000 staff, 2 above) and its fastest run is printed
// with the spread of the runs; every ratio uses the fastest runs. Each size runs twice: on the sample as the
// project makes it and on the same sample shaped as an office's database (marked *: no indexes, codes
// with letters and blanks, thousands of findings), with each phase's ratio between the two. Then the month
// runs again through a Firebird server on loopback, and through a proxy that delays each direction by
// each of the --atraso milliseconds (1 and 10 unless given; 0 for none), as an office network and a VPN
// do, with each phase's round trips and its ratio to plain loopback.
#include "ConsultasBench.h"
#include "FasesBench.h"
#include "Medicao.h"
#include "PisoBench.h"
#include "ProxyComAtraso.h"
#include "SelecaoMesBench.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/Conexao.h"
#include "db/FusoHorario.h"
#include "db/Sql.h"
#include "fixtures/lib/GeradorAmostra.h"
#include "fixtures/lib/OperadorConsole.h"
#include "fixtures/lib/ServidorTeste.h"

#include "resumo/pdf/PdfResumo.h"

#include <QGuiApplication>
#include <QMap>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString AnoBench = QStringLiteral("2024");
const QStringList MesesBench = {"FEV", "DEZ"};
const QString FaseCriticas = QStringLiteral("críticas");
const QString FaseGeracao = QStringLiteral("geração");
const QString FasePisoGeracao = QStringLiteral("piso geração");
const QString FaseExportacao = QStringLiteral("exportação");
const QString FasePisoExportacao = QStringLiteral("piso exportação");
const QString FaseGeracaoServidor = QStringLiteral("geração servidor");
const QString FaseConferencia = QStringLiteral("conferência");
// The queries of a phase run again on their own (ConsultasBench.h).
const QString FaseConsultasCriticas = QStringLiteral("consultas críticas");
const QString FaseConsultasConferencia = QStringLiteral("consultas conferência");
const QString FaseConsultasResumo = QStringLiteral("consultas do resumo");
constexpr int LarguraFase = 22;

struct Resultado {
    int tamanho = 0;
    QString mes;
    QString fase;
    Medida medida;
    bool escritorio = false; // measured on the office-shaped sample (no indexes, messy codes and data)
};

class Conectado {
public:
    explicit Conectado(const QString &caminho) : m_conexao(std::make_unique<TConexao>(caminho))
    {
        if (!m_conexao->getConexao().isOpen())
            throw Falha(QStringLiteral("Não foi possível abrir %1").arg(caminho));
    }
    ~Conectado()
    {
        m_conexao.reset();
        QSqlDatabase::database(Sql::NomeConexao, false).close();
        QSqlDatabase::removeDatabase(Sql::NomeConexao);
    }

private:
    std::unique_ptr<TConexao> m_conexao;
};

// The highest peak resident memory of any phase of this size so far: each phase's peak counts from what
// the process already held, so this is the peak of the whole session (critique, generations, export, ...).
qint64 g_picoSessaoKB = 0;
QMap<std::pair<int, bool>, qint64> g_picoSessaoPorTamanhoKB; // by size and shape (office or not)

void imprimir(const Resultado &r)
{
    g_picoSessaoKB = std::max(g_picoSessaoKB, r.medida.picoMemoriaKB);
    g_picoSessaoPorTamanhoKB[{r.tamanho, r.escritorio}] = g_picoSessaoKB;
    // Padded as text: printf widths count bytes, and the phase names have accented letters.
    std::printf(
        "%7d  %s%s %s %9.2f s %3d× ±%3.0f%% %10lld %10lld %11.0f/s %9lld %9lld %8.1f MB %8.1f MB %8.1f MB\n",
        r.tamanho, qPrintable(r.mes), r.escritorio ? "*" : " ", qPrintable(r.fase.leftJustified(LarguraFase)),
        r.medida.segundos, r.medida.execucoes, r.medida.espalhamento * 100,
        static_cast<long long>(r.medida.lidas), static_cast<long long>(r.medida.escritas),
        r.medida.linhasPorSegundo(), static_cast<long long>(r.medida.paginasLidas),
        static_cast<long long>(r.medida.paginasGravadas), r.medida.memoriaInicialKB / 1024.0,
        r.medida.picoMemoriaKB / 1024.0, g_picoSessaoKB / 1024.0);
    std::fflush(stdout);
}

QStringList g_diferencas;               // months whose generations did not all write the same rows
QMap<QString, long long> g_idasEVoltas; // "tamanho mês fase": round trips of one run through a proxy
QList<double> g_atrasos;                // the proxies' delays, milliseconds each way

QString ChaveDaFase(int tamanho, const QString &mes, const QString &fase)
{
    return QStringLiteral("%1 %2 %3").arg(tamanho).arg(mes, fase);
}

// How many times each phase runs: one run on a shared machine moves by 20 to 40 %, and a timing only
// errs upwards, so the fastest of several counts.
int Repeticoes(int tamanho)
{
    return tamanho <= 5000 ? 3 : 2;
}

// The fastest of the runs, with how far the slowest was from it and the highest peak memory of any (with
// what that run started from).
Medida MaisRapida(int vezes, const std::function<Medida()> &medir)
{
    Medida melhor;
    double maisLenta = 0;
    Medida maiorPico;
    for (int i = 0; i < vezes; ++i) {
        const Medida m = medir();
        if (i == 0 || m.segundos < melhor.segundos)
            melhor = m;
        if (i == 0 || m.picoMemoriaKB > maiorPico.picoMemoriaKB)
            maiorPico = m;
        maisLenta = std::max(maisLenta, m.segundos);
    }
    melhor.execucoes = vezes;
    melhor.espalhamento = melhor.segundos > 0 ? (maisLenta - melhor.segundos) / melhor.segundos : 0;
    melhor.picoMemoriaKB = maiorPico.picoMemoriaKB;
    melhor.memoriaInicialKB = maiorPico.memoriaInicialKB;
    return melhor;
}

// anterior: the competence generated before this one in the run (empty for the first), which the
// Conferência compares with.
QList<Resultado> medirMes(int tamanho, const QString &mes, const QString &anterior, const QString &pasta,
                          bool escritorio)
{
    QList<Resultado> resultados;
    auto registrar = [&](const QString &fase, const Medida &m) {
        resultados.append({tamanho, mes, fase, m, escritorio});
        imprimir(resultados.last());
    };
    TEstadoEcontas estado = SelecionarMesBench(mes, AnoBench);
    const int vezes = Repeticoes(tamanho);
    // A phase, then the queries it asked, run again on their own.
    auto registrarComConsultas = [&](const QString &fase, const QString &faseConsultas,
                                     const std::function<Medida(GravadorDeConsultas &)> &medir) {
        QList<ConsultaGravada> consultas;
        registrar(fase, MaisRapida(vezes, [&] {
                      GravadorDeConsultas gravador;
                      const Medida m = medir(gravador);
                      consultas = gravador.consultas();
                      return m;
                  }));
        registrar(faseConsultas, MaisRapida(vezes, [&] { return RepetirConsultas(consultas); }));
    };
    bool bloqueou = false;
    registrarComConsultas(FaseCriticas, FaseConsultasCriticas,
                          [&](GravadorDeConsultas &) { return MedirCriticas(estado, bloqueou); });
    if (bloqueou)
        throw Falha(QStringLiteral("A crítica de %1 bloqueou a geração").arg(estado.competencia));
    // Every generation of the month must write the same rows as the first.
    QByteArray primeira;
    registrar(FaseGeracao, MaisRapida(std::max(vezes, 2), [&] {
                  const Medida m = MedirGeracao(estado);
                  const QByteArray retrato = RetratoDaGeracao(estado.competencia);
                  if (primeira.isEmpty())
                      primeira = retrato;
                  else if (retrato != primeira &&
                           !g_diferencas.contains(QStringLiteral("%1 servidores, %2").arg(tamanho).arg(mes)))
                      g_diferencas << QStringLiteral("%1 servidores, %2").arg(tamanho).arg(mes);
                  return m;
              }));
    const LinhasTrabalho escritas = ContarLinhasTrabalho(estado.competencia);
    registrar(FasePisoGeracao, MaisRapida(vezes, [&] { return PisoGeracao(mes, AnoBench, escritas); }));
    registrarComConsultas(FaseConferencia, FaseConsultasConferencia,
                          [&](GravadorDeConsultas &) { return MedirConferencia(estado, anterior); });
    qint64 bytes = 0;
    registrarComConsultas(FaseExportacao, FaseConsultasResumo, [&](GravadorDeConsultas &doResumo) {
        return MedirExportacao(estado, pasta, bytes, &doResumo);
    });
    registrar(FasePisoExportacao,
              MaisRapida(vezes, [&] { return PisoExportacao(estado.competencia, bytes, pasta); }));
    return resultados;
}

// The phases of the month a workstation runs through a server, and the link each runs over.
const QStringList FasesPeloServidor = {FaseCriticas, FaseGeracao, FaseExportacao};

// A round trip of 2 x atraso milliseconds; "servidor" is plain loopback.
QString NomeDaLigacao(double atraso)
{
    return atraso > 0 ? QStringLiteral("rede %1 ms").arg(2 * atraso) : QStringLiteral("servidor");
}

QString FaseNaLigacao(const QString &fase, double atraso)
{
    return fase + QLatin1Char(' ') + NomeDaLigacao(atraso);
}

// Each month again through a Firebird server on this machine (loopback), then through each proxy: the
// round trips a workstation pays show beside the embedded engine's time, and each network's beside
// loopback. The embedded connection is closed meanwhile: the server must open the file alone.
QList<Resultado> medirPeloServidor(int tamanho, const QString &banco, const QString &pasta,
                                   ServidorTeste *servidor, const QList<ProxyComAtraso *> &proxies)
{
    QList<Resultado> resultados;
    if (!servidor)
        return resultados;
    const auto medirPor = [&](const QString &endereco, ProxyComAtraso *proxy) {
        Conectado conexao(endereco);
        const double atraso = proxy ? proxy->atrasoMs() : 0;
        for (const QString &mes : MesesBench) {
            TEstadoEcontas estado = SelecionarMesBench(mes, AnoBench);
            const int vezes = Repeticoes(tamanho);
            const std::map<QString, std::function<Medida()>> fases = {
                {FaseCriticas,
                 [&] {
                     bool bloqueou = false;
                     return MedirCriticas(estado, bloqueou);
                 }},
                {FaseGeracao, [&] { return MedirGeracao(estado); }},
                {FaseExportacao, [&] {
                     qint64 bytes = 0;
                     return MedirExportacao(estado, pasta, bytes);
                 }}};
            for (const QString &fase : FasesPeloServidor) {
                const long long antes = proxy ? proxy->idasEVoltas() : 0;
                resultados.append(
                    {tamanho, mes, FaseNaLigacao(fase, atraso), MaisRapida(vezes, fases.at(fase))});
                if (proxy)
                    g_idasEVoltas.insert(ChaveDaFase(tamanho, mes, resultados.last().fase),
                                         (proxy->idasEVoltas() - antes) / vezes);
                imprimir(resultados.last());
            }
        }
    };
    medirPor(servidor->endereco(banco), nullptr);
    for (ProxyComAtraso *proxy : proxies)
        medirPor(QStringLiteral("127.0.0.1/%1:%2").arg(proxy->porta()).arg(banco), proxy);
    return resultados;
}

// Each size twice: the sample as the project makes it, and as an office's database has it (no index on
// the tables the program reads and writes, codes with letters and blanks, long reports); the server's
// generation on the first only.
QList<Resultado> medirTamanho(int tamanho, ServidorTeste *servidor, const QList<ProxyComAtraso *> &proxies,
                              bool escritorio)
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw Falha(QStringLiteral("Não foi possível criar uma pasta temporária"));
    ParametrosAmostra parametros;
    parametros.ano = AnoBench.toInt();
    parametros.servidores = tamanho;
    parametros.meses = MesesBench;
    parametros.escritorio = escritorio;
    const QString banco = pasta.filePath(QStringLiteral("bench.fdb"));
    QElapsedTimer relogio;
    relogio.start();
    const ResumoAmostra resumo = CriarBancoAmostra(banco, parametros);
    g_picoSessaoKB = 0; // each size is a session of its own
    std::printf("-- amostra de %d servidores%s: %lld linhas em %.1f s (não medido)\n", tamanho,
                escritorio ? " com feição de escritório (*)" : "", static_cast<long long>(resumo.linhas),
                relogio.elapsed() / 1000.0);
    QList<Resultado> resultados;
    {
        Conectado conexao(banco);
        QString anterior;
        for (const QString &mes : MesesBench) {
            resultados += medirMes(tamanho, mes, anterior, pasta.path(), escritorio);
            anterior =
                QStringLiteral("%1%2").arg(MESES.indexOf(mes) + 1, 2, 10, QLatin1Char('0')).arg(AnoBench);
        }
    }
    return escritorio ? resultados
                      : resultados + medirPeloServidor(tamanho, banco, pasta.path(), servidor, proxies);
}

Medida medida(const QList<Resultado> &todos, int tamanho, const QString &mes, const QString &fase,
              bool escritorio = false)
{
    for (const Resultado &r : todos)
        if (r.tamanho == tamanho && r.mes == mes && r.fase == fase && r.escritorio == escritorio)
            return r.medida;
    return {};
}

// The best time of a phase.
double segundos(const QList<Resultado> &todos, int tamanho, const QString &mes, const QString &fase)
{
    return medida(todos, tamanho, mes, fase).segundos;
}

// The month's phases through a link (critique, generation, export), in seconds.
double mesPelaLigacao(const QList<Resultado> &todos, int tamanho, const QString &mes, double atraso)
{
    double soma = 0;
    for (const QString &fase : FasesPeloServidor)
        soma += segundos(todos, tamanho, mes, FaseNaLigacao(fase, atraso));
    return soma;
}

// Each phase through the proxy beside plain loopback, with the round trips one run paid.
void imprimirRede(const QList<Resultado> &todos, int tamanho, const QString &mes, double atraso)
{
    QStringList fases;
    for (const QString &fase : FasesPeloServidor) {
        const double loopback = segundos(todos, tamanho, mes, FaseNaLigacao(fase, 0));
        const QString naRede = FaseNaLigacao(fase, atraso);
        fases << QStringLiteral("%1 %2 (%3 idas e voltas)")
                     .arg(fase)
                     .arg(loopback > 0 ? segundos(todos, tamanho, mes, naRede) / loopback : 0.0, 0, 'f', 2)
                     .arg(g_idasEVoltas.value(ChaveDaFase(tamanho, mes, naRede)));
    }
    const double loopback = mesPelaLigacao(todos, tamanho, mes, 0);
    std::printf("  %6d %-3s %s / loopback: %s; mês %.2f\n", tamanho, qPrintable(mes),
                qPrintable(NomeDaLigacao(atraso)), qPrintable(fases.join(QStringLiteral(", "))),
                loopback > 0 ? mesPelaLigacao(todos, tamanho, mes, atraso) / loopback : 0.0);
}

// December's whole month at 50,000 staff: its critique, generation and export.
double segundosDoMesInteiro(const QList<Resultado> &todos)
{
    return segundos(todos, 50000, "DEZ", FaseCriticas) + segundos(todos, 50000, "DEZ", FaseGeracao) +
           segundos(todos, 50000, "DEZ", FaseExportacao);
}

// December's generation and export floors at 50,000 staff.
double somaDosPisosDoMes(const QList<Resultado> &todos)
{
    return segundos(todos, 50000, "DEZ", FasePisoGeracao) + segundos(todos, 50000, "DEZ", FasePisoExportacao);
}

// What December's whole month cannot go below: the critique's queries, the two floors and the summary's
// queries.
double pisoDoMesInteiro(const QList<Resultado> &todos)
{
    return segundos(todos, 50000, "DEZ", FaseConsultasCriticas) + somaDosPisosDoMes(todos) +
           segundos(todos, 50000, "DEZ", FaseConsultasResumo);
}

void imprimirRazoes(const QList<Resultado> &todos, const QList<int> &tamanhos)
{
    std::printf("\nRazões\n");
    for (const int tamanho : tamanhos)
        for (const QString &mes : MesesBench) {
            const double pisoG = segundos(todos, tamanho, mes, FasePisoGeracao);
            const double pisoE = segundos(todos, tamanho, mes, FasePisoExportacao);
            const Medida exportacao = medida(todos, tamanho, mes, FaseExportacao);
            const auto razao = [](double t, double piso) { return piso > 0 ? t / piso : 0.0; };
            std::printf("  %6d %-3s geração / piso = %5.2f   exportação / piso = %5.2f   (arquivos / piso = "
                        "%5.2f; resumo %.2f s, suas consultas %.2f s)\n",
                        tamanho, qPrintable(mes), razao(segundos(todos, tamanho, mes, FaseGeracao), pisoG),
                        razao(exportacao.segundos, pisoE),
                        razao(exportacao.segundos - exportacao.segundosResumo, pisoE),
                        exportacao.segundosResumo, segundos(todos, tamanho, mes, FaseConsultasResumo));
            std::printf(
                "  %6d %-3s críticas %.2f s, suas consultas %.2f s   conferência %.2f s, suas consultas "
                "%.2f s\n",
                tamanho, qPrintable(mes), segundos(todos, tamanho, mes, FaseCriticas),
                segundos(todos, tamanho, mes, FaseConsultasCriticas),
                segundos(todos, tamanho, mes, FaseConferencia),
                segundos(todos, tamanho, mes, FaseConsultasConferencia));
        }
    for (const int tamanho : tamanhos)
        for (const QString &mes : MesesBench) {
            const double embutido = segundos(todos, tamanho, mes, FaseGeracao);
            const double servidor = segundos(todos, tamanho, mes, FaseGeracaoServidor);
            if (servidor > 0 && embutido > 0)
                std::printf("  %6d %-3s servidor / embutido = %.2f\n", tamanho, qPrintable(mes),
                            servidor / embutido);
            for (const double atraso : g_atrasos)
                imprimirRede(todos, tamanho, mes, atraso);
        }
    if (tamanhos.contains(50000)) {
        const double mes = segundosDoMesInteiro(todos);
        const double pisos = somaDosPisosDoMes(todos);
        std::printf(
            "   50000 DEZ mês inteiro (críticas + geração + exportação) = %.1f s   soma dos pisos = %.1f s   "
            "piso do mês (com as consultas das críticas e do resumo) = %.1f s\n",
            mes, pisos, pisoDoMesInteiro(todos));
    }
    if (!tamanhos.contains(5000) || !tamanhos.contains(20000)) {
        std::printf("  (o crescimento pede os tamanhos 5000 e 20000)\n");
        return;
    }
    for (const QString &mes : MesesBench)
        for (const QString &fase : {FaseCriticas, FaseGeracao, FaseExportacao}) {
            const double t5 = segundos(todos, 5000, mes, fase);
            std::printf("  %s %s tempo(20000)/tempo(5000) = %.2f\n", qPrintable(mes),
                        qPrintable(fase.leftJustified(11)),
                        t5 > 0 ? segundos(todos, 20000, mes, fase) / t5 : 0.0);
        }
}

const QStringList FasesDoEscritorio = {FaseCriticas, FaseGeracao, FaseConferencia, FaseExportacao};

// Each phase on the office's database beside the project's sample, and its growth from 5,000 to 20,000.
void imprimirEscritorio(const QList<Resultado> &todos, const QList<int> &tamanhos)
{
    std::printf("\nFeição de escritório (*) / amostra\n");
    for (const int tamanho : tamanhos)
        for (const QString &mes : MesesBench)
            for (const QString &fase : FasesDoEscritorio) {
                const double amostra = medida(todos, tamanho, mes, fase).segundos;
                const double escritorio = medida(todos, tamanho, mes, fase, true).segundos;
                std::printf("  %6d %-3s %s escritório / amostra = %5.2f (%.2f s / %.2f s)\n", tamanho,
                            qPrintable(mes), qPrintable(fase.leftJustified(12)),
                            amostra > 0 ? escritorio / amostra : 0.0, escritorio, amostra);
            }
    if (!tamanhos.contains(5000) || !tamanhos.contains(20000))
        return;
    for (const QString &mes : MesesBench)
        for (const QString &fase : FasesDoEscritorio) {
            const double t5 = medida(todos, 5000, mes, fase, true).segundos;
            std::printf("  %s %s escritório tempo(20000)/tempo(5000) = %.2f\n", qPrintable(mes),
                        qPrintable(fase.leftJustified(12)),
                        t5 > 0 ? medida(todos, 20000, mes, fase, true).segundos / t5 : 0.0);
        }
}

// One target of the bench: every value it covers must be at most its limit.
struct Meta {
    QString texto;
    double limite = 0;
    QList<QPair<QString, double>> valores; // what each size and month gave
};

void imprimirMeta(const Meta &meta)
{
    if (meta.valores.isEmpty()) {
        std::printf("  %s: sem medida nesta execução\n", qPrintable(meta.texto));
        return;
    }
    QStringList lidos;
    bool atingida = true;
    for (const auto &[onde, valor] : meta.valores) {
        lidos << QStringLiteral("%1 %2").arg(onde).arg(valor, 0, 'f', 2);
        atingida = atingida && valor <= meta.limite;
    }
    std::printf("  %s: %s (%s)\n", qPrintable(meta.texto), atingida ? "atingida" : "NÃO atingida",
                qPrintable(lidos.join(QStringLiteral("; "))));
}

// Where the queries alone already put the targets that count whole phases: the export cannot take less
// than its floor and the summary's queries, the Conferência less than its queries, December less than
// the floors and queries of its phases, before the program does anything with a row.
void imprimirLimitesDasConsultas(const QList<Resultado> &todos, const QList<int> &tamanhos)
{
    std::printf("\nO que as consultas sozinhas já tomam\n");
    if (!tamanhos.contains(20000) && !tamanhos.contains(50000))
        std::printf("  sem medida nesta execução (20000 e 50000)\n");
    for (const int tamanho : {20000, 50000}) {
        if (!tamanhos.contains(tamanho))
            continue;
        for (const QString &mes : MesesBench) {
            const double piso = segundos(todos, tamanho, mes, FasePisoExportacao);
            const double resumo = segundos(todos, tamanho, mes, FaseConsultasResumo);
            std::printf("  %6d %-3s exportação / piso >= %.2f (piso e consultas do resumo)", tamanho,
                        qPrintable(mes), piso > 0 ? (piso + resumo) / piso : 0.0);
            if (tamanho == 50000)
                std::printf("   conferência >= %.2f s (suas consultas)",
                            segundos(todos, tamanho, mes, FaseConsultasConferencia));
            std::printf("\n");
        }
    }
    if (tamanhos.contains(50000))
        std::printf(
            "   50000 DEZ dezembro inteiro >= %.1f s (consultas das críticas e do resumo, pisos da geração "
            "e da exportação)\n",
            pisoDoMesInteiro(todos));
}

// A generation's statements that do not depend on how many rows it writes (its reads, deletions, the
// units and positions written one set at a time), beside the blocks of rows.
constexpr int IdasEVoltasFixas = 100;
constexpr int LinhasPorIdaEVolta = 300;

// The office network and the VPN at 20,000 staff: the month over each link beside plain loopback, and the
// generation's round trips beside the rows it wrote.
QList<Meta> metasDaRede(const QList<Resultado> &todos)
{
    Meta rede2{QStringLiteral("mês pela rede de 2 ms / loopback <= 1,30 (20000)"), 1.3, {}};
    Meta rede20{QStringLiteral("mês pela rede de 20 ms / loopback <= 3,00 (20000)"), 3.0, {}};
    Meta idas{QStringLiteral("geração pela rede: idas e voltas / (linhas gravadas / %1 + %2) <= 1,00 (20000)")
                  .arg(LinhasPorIdaEVolta)
                  .arg(IdasEVoltasFixas),
              1.0,
              {}};
    for (const QString &mes : MesesBench) {
        const double loopback = mesPelaLigacao(todos, 20000, mes, 0);
        const QString onde = QStringLiteral("20000 %1").arg(mes);
        for (const double atraso : g_atrasos) {
            if (loopback <= 0)
                continue;
            const double razao = mesPelaLigacao(todos, 20000, mes, atraso) / loopback;
            if (atraso == 1)
                rede2.valores.append({onde, razao});
            if (atraso == 10)
                rede20.valores.append({onde, razao});
            const QString geracao = FaseNaLigacao(FaseGeracao, atraso);
            const qint64 gravadas = medida(todos, 20000, mes, geracao).escritas;
            idas.valores.append({QStringLiteral("%1 %2: %3 idas e voltas, %4 linhas")
                                     .arg(onde, NomeDaLigacao(atraso))
                                     .arg(g_idasEVoltas.value(ChaveDaFase(20000, mes, geracao)))
                                     .arg(gravadas),
                                 g_idasEVoltas.value(ChaveDaFase(20000, mes, geracao)) /
                                     (double(gravadas) / LinhasPorIdaEVolta + IdasEVoltasFixas)});
        }
    }
    return {rede2, rede20, idas};
}

// The targets of the largest sizes, each with what this run gave. The best times count, so one run on
// a quiet machine shows a target met or not; a second run shows how far the figures move.
void imprimirMetas(const QList<Resultado> &todos, const QList<int> &tamanhos)
{
    const auto razao = [](double t, double piso) { return piso > 0 ? t / piso : 0.0; };
    Meta exportacao{
        QStringLiteral("exportação / (piso + consultas do resumo) <= 1,25 (20000 e 50000)"), 1.25, {}};
    Meta arquivos{QStringLiteral("arquivos / piso <= 1,50 (20000 e 50000)"), 1.5, {}};
    Meta servidor{QStringLiteral("servidor / embutido <= 1,40 (20000 e 50000)"), 1.4, {}};
    Meta conferencia{QStringLiteral("conferência / suas consultas <= 1,25 (20000 e 50000)"), 1.25, {}};
    for (const int tamanho : {20000, 50000}) {
        if (!tamanhos.contains(tamanho))
            continue;
        for (const QString &mes : MesesBench) {
            const QString onde = QStringLiteral("%1 %2").arg(tamanho).arg(mes);
            const Medida e = medida(todos, tamanho, mes, FaseExportacao);
            const double piso = segundos(todos, tamanho, mes, FasePisoExportacao);
            exportacao.valores.append(
                {onde, razao(e.segundos, piso + segundos(todos, tamanho, mes, FaseConsultasResumo))});
            arquivos.valores.append({onde, razao(e.segundos - e.segundosResumo, piso)});
            const double pelaRede = segundos(todos, tamanho, mes, FaseGeracaoServidor);
            if (pelaRede > 0)
                servidor.valores.append({onde, razao(pelaRede, segundos(todos, tamanho, mes, FaseGeracao))});
            conferencia.valores.append(
                {onde, razao(segundos(todos, tamanho, mes, FaseConferencia),
                             segundos(todos, tamanho, mes, FaseConsultasConferencia))});
        }
    }
    Meta memoria{QStringLiteral("pico da sessão <= 600 MB (50000)"), 600, {}};
    Meta mesInteiro{QStringLiteral("dezembro inteiro <= 45 s (50000)"), 45, {}};
    if (tamanhos.contains(50000)) {
        memoria.valores.append(
            {QStringLiteral("50000"), g_picoSessaoPorTamanhoKB.value({50000, false}) / 1024.0});
        mesInteiro.valores.append({QStringLiteral("50000 DEZ"), segundosDoMesInteiro(todos)});
    }
    Meta escritorio{QStringLiteral("escritório / amostra <= 1,30 por fase (5000 e 20000)"), 1.3, {}};
    Meta crescimento{QStringLiteral("escritório tempo(20000)/tempo(5000) <= 4,50 por fase"), 4.5, {}};
    Meta exportacaoEscritorio{QStringLiteral("escritório: exportação / geração <= 1,00 (20000)"), 1.0, {}};
    for (const QString &mes : MesesBench)
        for (const QString &fase : FasesDoEscritorio) {
            for (const int tamanho : {5000, 20000}) {
                const double amostra = medida(todos, tamanho, mes, fase).segundos;
                const double nele = medida(todos, tamanho, mes, fase, true).segundos;
                if (amostra > 0 && nele > 0)
                    escritorio.valores.append(
                        {QStringLiteral("%1 %2 %3").arg(tamanho).arg(mes, fase), nele / amostra});
            }
            const double t5 = medida(todos, 5000, mes, fase, true).segundos;
            const double t20 = medida(todos, 20000, mes, fase, true).segundos;
            if (t5 > 0 && t20 > 0)
                crescimento.valores.append({QStringLiteral("%1 %2").arg(mes, fase), t20 / t5});
        }
    if (tamanhos.contains(20000))
        for (const QString &mes : MesesBench)
            exportacaoEscritorio.valores.append(
                {QStringLiteral("20000 %1").arg(mes),
                 razao(medida(todos, 20000, mes, FaseExportacao, true).segundos,
                       medida(todos, 20000, mes, FaseGeracao, true).segundos)});
    // A session of the largest municipality (about 23,000 staff) on an office's database.
    Meta memoriaEscritorio{QStringLiteral("escritório: pico da sessão <= 600 MB (20000 ou mais)"), 600, {}};
    for (const int tamanho : tamanhos)
        if (tamanho >= 20000 && g_picoSessaoPorTamanhoKB.contains({tamanho, true}))
            memoriaEscritorio.valores.append(
                {QString::number(tamanho), g_picoSessaoPorTamanhoKB.value({tamanho, true}) / 1024.0});
    std::printf("\nMetas\n");
    for (const Meta &meta : {exportacao, arquivos, memoria, servidor, mesInteiro, conferencia, escritorio,
                             crescimento, exportacaoEscritorio, memoriaEscritorio})
        imprimirMeta(meta);
    for (const Meta &meta : metasDaRede(todos))
        imprimirMeta(meta);
    imprimirLimitesDasConsultas(todos, tamanhos);
}

QList<int> tamanhosPedidos(const QStringList &args, bool &ok)
{
    ok = true;
    QList<int> tamanhos = {1000, 5000, 20000};
    const int opcao = int(args.indexOf(QStringLiteral("--tamanhos")));
    if (opcao >= 0) {
        tamanhos.clear();
        for (const QString &t : args.value(opcao + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool numero = false;
            tamanhos << t.toInt(&numero);
            ok = ok && numero && tamanhos.last() >= Amostra::MinimoServidores;
        }
        ok = ok && !tamanhos.isEmpty();
    }
    if (args.contains(QStringLiteral("--50000")))
        tamanhos << 50000;
    return tamanhos;
}

// --atraso 1,10: the delay of each direction through each proxy, in milliseconds; 1 ms (a 2 ms round
// trip, a good office network) and 10 ms (a 20 ms one, a VPN) without the option; "0" for none.
QList<double> AtrasosPedidos(const QStringList &args, bool &ok)
{
    const int opcao = int(args.indexOf(QStringLiteral("--atraso")));
    if (opcao < 0)
        return {1, 10};
    QList<double> atrasos;
    for (const QString &texto : args.value(opcao + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool numero = false;
        const double atraso = texto.toDouble(&numero);
        ok = ok && numero && atraso >= 0;
        if (atraso > 0)
            atrasos << atraso;
    }
    ok = ok && opcao + 1 < args.size();
    return atrasos;
}

} // namespace

int main(int argc, char *argv[])
{
    FixarFusoHorarioDoProcesso();
    UsarPlataformaSemTelaSeNenhumaEscolhida();
    QGuiApplication app(argc, argv);
    InstalarPdfResumo();
    bool ok = false;
    const QList<int> tamanhos = tamanhosPedidos(app.arguments().mid(1), ok);
    g_atrasos = AtrasosPedidos(app.arguments().mid(1), ok);
    if (!ok) {
        std::fprintf(stderr, "uso: econtas_bench [--50000] [--tamanhos 1000,5000,20000] [--atraso 1,10]\n");
        return 2;
    }
    OperadorConsole operador(true, true);
    InstalarOperador(&operador);
    std::printf("Máquina: %s, %d núcleos\n", qPrintable(QSysInfo::prettyProductName()),
                QThread::idealThreadCount());
    std::printf("%7s  %s  %s %11s %9s %10s %10s %13s %9s %9s %11s %11s %11s\n", "servid.", "mês",
                qPrintable(QStringLiteral("fase").leftJustified(LarguraFase)), "melhor", "vezes/esp", "lidas",
                "escritas", "linhas/s", "pág. lid", "pág. grav", "RSS início", "pico RSS", "pico sessão");
    int saida = 0;
    try {
        // Without a server on this machine the bench still runs, embedded only.
        ServidorTeste servidor;
        const bool comServidor = servidor.iniciar();
        if (comServidor) {
            qputenv("ISC_USER", "SYSDBA");
            qputenv("ISC_PASSWORD", ServidorTeste::senha().toUtf8());
        } else {
            std::printf("-- sem servidor Firebird: %s\n", qPrintable(servidor.erro()));
        }
        std::vector<std::unique_ptr<ProxyComAtraso>> proxies;
        QList<ProxyComAtraso *> ligacoes;
        for (const double atraso : comServidor ? g_atrasos : QList<double>{}) {
            proxies.push_back(std::make_unique<ProxyComAtraso>(
                servidor.porta(), std::chrono::microseconds(qRound64(atraso * 1000))));
            if (!proxies.back()->iniciar())
                throw Falha(QStringLiteral("O proxy com atraso não iniciou: ") + proxies.back()->erro());
            ligacoes << proxies.back().get();
            std::printf("-- o mês também pela rede: %.1f ms em cada sentido\n", atraso);
        }
        QList<Resultado> todos;
        for (const int tamanho : tamanhos)
            for (const bool escritorio : {false, true})
                todos += medirTamanho(tamanho, comServidor ? &servidor : nullptr, ligacoes, escritorio);
        std::printf("\nDuas gerações do mesmo mês gravam as mesmas linhas: %s\n",
                    g_diferencas.isEmpty() ? "sim" : qPrintable("NÃO (" + g_diferencas.join("; ") + ")"));
        imprimirRazoes(todos, tamanhos);
        imprimirEscritorio(todos, tamanhos);
        imprimirMetas(todos, tamanhos);
        saida = g_diferencas.isEmpty() ? 0 : 1;
    } catch (const Falha &f) {
        operador.erro(f.mensagem());
        saida = 1;
    }
    InstalarOperador(nullptr);
    return saida;
}
