// Without any index on the tables the program reads and writes, as an office's database has them, the
// rows each phase reads grow with the payroll, not with its square. The engine's own counters of this
// connection (MON$TABLE_STATS) count them, so nothing here depends on a clock: a statement that reads a
// table again for every row of another reads sixteen times as many rows at four times the staff, and
// the failure names the table and the statements of the phase that read it.
#include "common/Falha.h"
#include "criticas/ExecucaoCriticas.h"
#include "db/Conexao.h"
#include "db/RegistroSql.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "econtas/Principal.h"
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

// Rows this connection has read so far, per table of the database (the catalogue's aside).
LinhasPorTabela LinhasLidas()
{
    const RowSet r = RowSet::abrir(QStringLiteral(
        "SELECT TRIM(t.MON$TABLE_NAME), r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS "
        "FROM MON$TABLE_STATS t JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
        "JOIN MON$ATTACHMENTS a ON a.MON$STAT_ID = t.MON$STAT_ID "
        "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND t.MON$TABLE_NAME NOT STARTING WITH 'RDB$' "
        "AND t.MON$TABLE_NAME NOT STARTING WITH 'MON$'"));
    LinhasPorTabela linhas;
    for (int l = 0; l < r.quantidadeLinhas(); ++l)
        linhas.insert(r.textoEm(l, 0), r.valorEm(l, 1).toLongLong());
    return linhas;
}

struct Fase {
    LinhasPorTabela lidas;
    QStringList comandos;
};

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
        if (!vistos.contains(sql)) {
            vistos.insert(sql);
            fase.comandos << sql;
        }
    });
    const LinhasPorTabela antes = LinhasLidas();
    executar();
    ObservarComandos({});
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
    void initTestCase() { InstalarPdfResumo(); }
    void linhasLidasCrescemComAFolha();
};

void TesteSemIndices::linhasLidasCrescemComAFolha()
{
    QTemporaryDir pasta;
    const QList<Fase> menor = MesDoEscritorio(300, pasta.path());
    const QList<Fase> maior = MesDoEscritorio(1200, pasta.path());
    QCOMPARE(maior.size(), Fases.size());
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

QTEST_MAIN(TesteSemIndices)
#include "test_sem_indices.moc"
