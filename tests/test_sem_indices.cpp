// Without any index on the tables the program reads and writes, as an office's database has them, the
// rows each phase reads grow with the payroll, not with its square. The engine's own counters of this
// connection (MON$TABLE_STATS) count them, so nothing here depends on a clock: a statement that reads a
// table again for every row of another reads sixteen times as many rows at four times the staff, and
// the failure names the table and the statements of the phase that read it. On the same two months the
// number of statements each phase runs, each a round trip through a server, stays the same however
// many staff there are, save for the blocks the rows written go in.
#include "common/Falha.h"
#include "criticas/ExecucaoCriticas.h"
#include "db/Conexao.h"
#include "db/RegistroSql.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "econtas/InsercaoEmBlocos.h"
#include "econtas/Principal.h"
#include "econtas/TabelasTrabalho.h"
#include "export/ExportacaoEcontas.h"
#include "fixtures/lib/GeradorAmostra.h"
#include "generation/Geracao.h"
#include "generation/SelecaoCompetencia.h"
#include "resumo/pdf/PdfResumo.h"
#include "support/OperadorTeste.h"

#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using LinhasPorTabela = QMap<QString, qint64>;

const QStringList Fases = {"críticas", "geração", "exportação"};

// Rows this connection has read (or, with the inserts' counter, written) so far, per table of the
// database (the catalogue's aside).
LinhasPorTabela
LinhasLidas(const QString &contador = QStringLiteral("r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS"))
{
    const RowSet r = RowSet::abrir(
        QStringLiteral(
            "SELECT TRIM(t.MON$TABLE_NAME), %1 "
            "FROM MON$TABLE_STATS t JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
            "JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
            "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME NOT STARTING WITH 'RDB$' "
            "AND t.MON$TABLE_NAME NOT STARTING WITH 'MON$'")
            .arg(contador));
    LinhasPorTabela linhas;
    for (int l = 0; l < r.quantidadeLinhas(); ++l)
        linhas.insert(r.textoEm(l, 0), r.valorEm(l, 1).toLongLong());
    return linhas;
}

struct Fase {
    LinhasPorTabela lidas;
    QStringList comandos;
    QMap<QString, qint64> execucoes; // times each statement ran
    qint64 gravadas = 0;             // rows inserted
};

qint64 Soma(const LinhasPorTabela &linhas)
{
    qint64 soma = 0;
    for (qint64 n : linhas)
        soma += n;
    return soma;
}

const QString Insercoes = QStringLiteral("r.MON$RECORD_INSERTS");

// The month as a click on the month list leaves it.
TEstadoEcontas Clicar(const QString &competencia)
{
    TEstadoEcontas estado;
    estado.ano_folha = competencia.mid(2);
    estado.usuario = QStringLiteral("OPERADOR");
    ConfiguracoesIniciaris(estado);
    for (const LinhaMes &linha : LinhasDosMeses(estado.ano_folha))
        if (linha.mesAno == competencia)
            lvPrincipalClick(estado, linha);
    return estado;
}

// What one phase read, and the statements it ran.
Fase Medir(const std::function<void()> &executar)
{
    Fase fase;
    QSet<QString> vistos;
    ObservarComandos([&](const QString &sql, const QVariantList &) {
        ++fase.execucoes[sql];
        if (!vistos.contains(sql)) {
            vistos.insert(sql);
            fase.comandos << sql;
        }
    });
    const LinhasPorTabela antes = LinhasLidas();
    const qint64 gravadasAntes = Soma(LinhasLidas(Insercoes));
    executar();
    ObservarComandos({});
    fase.gravadas = Soma(LinhasLidas(Insercoes)) - gravadasAntes;
    for (auto [tabela, depois] : LinhasLidas().asKeyValueRange())
        fase.lidas.insert(tabela, depois - antes.value(tabela));
    return fase;
}

// Critique, generation and export of February on an office-shaped sample of this many staff.
QList<Fase> MesDoEscritorio(int servidores, const QString &pasta)
{
    OperadorTeste operador;
    operador.responder({true, true, true, true});
    const QString banco = pasta + QStringLiteral("/escritorio%1.fdb").arg(servidores);
    ParametrosAmostra parametros;
    parametros.servidores = servidores;
    parametros.meses = {QStringLiteral("JAN"), QStringLiteral("FEV")};
    parametros.escritorio = true;
    CriarBancoAmostra(banco, parametros);
    QList<Fase> fases;
    {
        TConexao conexao(banco);
        if (!conexao.getConexao().isOpen())
            throw Falha(QStringLiteral("Não foi possível abrir ") + banco);
        TEstadoEcontas estado = Clicar(QStringLiteral("022024"));
        fases << Medir([&] { btnCriticasClick(estado); });
        estado = Clicar(QStringLiteral("022024"));
        fases << Medir([&] {
            if (!btnGeracaoClick(estado))
                throw Falha(QStringLiteral("A geração parou antes de terminar"));
        });
        estado.caminhoArquivo = pasta + QStringLiteral("/envio%1").arg(servidores);
        fases << Medir([&] { ExportarArquivos(estado); });
    }
    QSqlDatabase::removeDatabase(Sql::NomeConexao);
    return fases;
}

} // namespace

class TesteSemIndices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linhasLidasCrescemComAFolha();
    void comandosNaoCrescemComAFolha();

private:
    QTemporaryDir m_pasta;
    QList<Fase> menor; // the month's phases with 300 staff
    QList<Fase> maior; // and with 1200
};

void TesteSemIndices::initTestCase()
{
    InstalarPdfResumo();
    menor = MesDoEscritorio(300, m_pasta.path());
    maior = MesDoEscritorio(1200, m_pasta.path());
    QCOMPARE(menor.size(), Fases.size());
    QCOMPARE(maior.size(), Fases.size());
}

void TesteSemIndices::linhasLidasCrescemComAFolha()
{
    for (qsizetype f = 0; f < Fases.size(); ++f) {
        QVERIFY2(!maior[f].lidas.isEmpty(), qPrintable(Fases[f]));
        for (auto [tabela, lidas] : maior[f].lidas.asKeyValueRange()) {
            // Four times the staff: at most 4.5 times the rows, and a few hundred for the fixed tables.
            const qint64 limite = menor[f].lidas.value(tabela) * 9 / 2 + 500;
            if (lidas <= limite)
                continue;
            QStringList comandos;
            for (const QString &sql : maior[f].comandos)
                if (sql.contains(tabela, Qt::CaseInsensitive))
                    comandos << sql.left(300);
            QFAIL(qPrintable(QStringLiteral("%1: %2 leu %3 linhas com 1200 servidores e %4 com 300; "
                                            "instruções que a leem:\n%5")
                                 .arg(Fases[f], tabela)
                                 .arg(lidas)
                                 .arg(menor[f].lidas.value(tabela))
                                 .arg(comandos.join(QStringLiteral("\n")))));
        }
    }
}

void TesteSemIndices::comandosNaoCrescemComAFolha()
{
    int porBloco = std::numeric_limits<int>::max();
    for (const TabelaTrabalho *tabela : TabelasTrabalho::Todas())
        porBloco = std::min(porBloco, TInsercaoEmBlocos::linhasPorBloco(*tabela));
    for (qsizetype f = 0; f < Fases.size(); ++f) {
        // The rows written in more go in blocks, half full at worst (a payment's items stay together).
        const qint64 limite = Soma(menor[f].execucoes) + 10 +
                              (maior[f].gravadas - menor[f].gravadas) / std::max(1, porBloco / 2);
        if (Soma(maior[f].execucoes) <= limite)
            continue;
        QList<std::pair<qint64, QString>> crescimento;
        for (auto [sql, vezes] : maior[f].execucoes.asKeyValueRange())
            crescimento.append({vezes - menor[f].execucoes.value(sql), sql.left(200)});
        std::sort(crescimento.begin(), crescimento.end(), std::greater<>());
        QStringList maiores;
        for (const auto &[mais, sql] : crescimento.first(std::min<qsizetype>(5, crescimento.size())))
            maiores << QStringLiteral("+%1: %2").arg(mais).arg(sql);
        QFAIL(
            qPrintable(QStringLiteral("%1: %2 instruções com 1200 servidores, %3 com 300 (limite %4); as que "
                                      "mais cresceram:\n%5")
                           .arg(Fases[f])
                           .arg(Soma(maior[f].execucoes))
                           .arg(Soma(menor[f].execucoes))
                           .arg(limite)
                           .arg(maiores.join(QStringLiteral("\n")))));
    }
}

QTEST_MAIN(TesteSemIndices)
#include "test_sem_indices.moc"
