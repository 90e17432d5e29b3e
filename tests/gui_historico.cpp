// The history window driven offscreen: the competence's rows, the latest first, every competence of the
// year behind its switch, and the court's receipt recorded from it, which the month list then marks.
#include "db/Sql.h"
#include "econtas/EstadoEcontas.h"
#include "econtas/Principal.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/TabelasProprias.h"
#include "support/BancoTeste.h"
#include "support/OperadorTeste.h"
#include "windows/JanelaHistorico.h"

#include <QCheckBox>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

class TesteJanelaHistorico : public QObject {
    Q_OBJECT
private slots:
    void listaAsAcoesERegistraOProtocolo();
};

namespace {

enum Coluna { ColInicio, ColFim, ColCompetencia, ColAcao, ColResultado, ColOperador };

// A row as an action writes it: concluded in its transaction, or ended otherwise afterwards.
void Registrar(AcaoHistorico acao, const QString &competencia, const DetalhesAcao &detalhes = {},
               bool falha = false)
{
    RegistroDeAcao registro(acao, competencia, QStringLiteral("ana"));
    try {
        registro.executar([&] {
            if (falha)
                throw Falha(QStringLiteral("Não foi possível criar a pasta /proc/x"));
            Sql::Transacao transacao;
            registro.concluir(detalhes);
            transacao.commit();
        });
    } catch (const Falha &) {
    }
}

QStringList Coluna(const QTableWidget *tabela, int coluna)
{
    QStringList textos;
    for (int r = 0; r < tabela->rowCount(); ++r)
        textos << tabela->item(r, coluna)->text();
    return textos;
}

} // namespace

void TesteJanelaHistorico::listaAsAcoesERegistraOProtocolo()
{
    OperadorTeste operador;
    BancoTeste banco({"JAN", "FEV"});
    banco.inserir("KVB003", {{"DESCRICAO", "PREFEITURA MUNICIPAL DE TESTE"}, {"CGC", "12345678000195"}});
    QCOMPARE(TabelasProprias::Preparar(), QString());
    TEstadoEcontas estado;
    estado.ano_folha = QStringLiteral("2024");
    ConfiguracoesIniciaris(estado); // the month list's control rows
    Registrar(AcaoHistorico::Criticas, QStringLiteral("012024"));
    Registrar(AcaoHistorico::Criticas, QStringLiteral("022024"));
    DetalhesAcao geracao;
    geracao.registros = QStringLiteral("010: 1, 020: 2, 030: 3, 040: 40, 041: 41, 042: 0, 043: 300");
    Registrar(AcaoHistorico::Geracao, QStringLiteral("022024"), geracao);
    DetalhesAcao exportacao;
    exportacao.pasta = QStringLiteral("/home/ana/envio");
    exportacao.arquivos = 4;
    exportacao.sha256 = QString(64, QLatin1Char('a'));
    exportacao.envio = 1;
    Registrar(AcaoHistorico::Exportacao, QStringLiteral("022024"), {}, true);
    Registrar(AcaoHistorico::Exportacao, QStringLiteral("022024"), exportacao);

    TfrmHistorico janela(nullptr, QStringLiteral("2024"), QStringLiteral("022024"), QStringLiteral("ana"));
    janela.show();
    QCOMPARE(Coluna(janela.tblHistorico, ColAcao),
             (QStringList{"exportação", "exportação", "geração", "críticas"}));
    QCOMPARE(Coluna(janela.tblHistorico, ColResultado),
             (QStringList{"concluída", "falhou", "concluída", "concluída"}));
    QCOMPARE(janela.tblHistorico->item(0, ColOperador)->text(), QStringLiteral("ana"));
    janela.chkTodas->setChecked(true);
    QCOMPARE(Coluna(janela.tblHistorico, ColCompetencia),
             (QStringList{"02/2024", "02/2024", "02/2024", "02/2024", "01/2024"}));
    janela.chkTodas->setChecked(false);

    QSignalSpy registrado(&janela, &TfrmHistorico::protocoloRegistrado); // the month list reads it again
    QVERIFY(janela.registrarProtocolo(QStringLiteral("TCM-2024-77"), QDate(2024, 3, 5)));
    QCOMPARE(registrado.count(), 1);
    QCOMPARE(janela.tblHistorico->item(0, ColAcao)->text(), QStringLiteral("protocolo"));
    QCOMPARE(janela.tblHistorico->item(1, 9)->text(), QStringLiteral("TCM-2024-77 de 05/03/2024"));
    QCOMPARE(janela.tblHistorico->item(1, 8)->text(), QStringLiteral("Envio nº 1"));
    QDir().mkpath(QStringLiteral(ECONTAS_SCREENSHOT_DIR));
    janela.grab().save(QStringLiteral(ECONTAS_SCREENSHOT_DIR "/historico.png"));

    // Opened as the main window opens it, the whole dialog stays on the screen however small it is.
    TfrmHistorico *aberta = TfrmHistorico::Abrir(nullptr, QStringLiteral("2024"), QStringLiteral("022024"),
                                                 QStringLiteral("ana"));
    QVERIFY(aberta);
    const QRect tela = aberta->screen()->availableGeometry();
    const auto texto = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(tela.contains(aberta->frameGeometry()),
             qPrintable(texto(aberta->frameGeometry()) + QStringLiteral(" fora de ") + texto(tela)));
    aberta->close();

    // The month list marks the month whose last export has the receipt; a month without export cannot
    // take one.
    QStringList marcados;
    for (const LinhaMes &m : LinhasDosMeses(QStringLiteral("2024")))
        if (!m.protocolo.isEmpty())
            marcados << m.mesAno + QLatin1Char(' ') + m.protocolo;
    QCOMPARE(marcados, QStringList{QStringLiteral("022024 TCM-2024-77")});
    // Generated again after that export: the receipt belongs to the earlier submission, and the list
    // says so.
    const auto desfeito = [] {
        for (const LinhaMes &m : LinhasDosMeses(QStringLiteral("2024")))
            if (m.mesAno == QStringLiteral("022024"))
                return m.protocoloDesfeito;
        return false;
    };
    QVERIFY(!desfeito());
    Registrar(AcaoHistorico::Geracao, QStringLiteral("022024"), geracao);
    QVERIFY(desfeito());
    TfrmHistorico janeiro(nullptr, QStringLiteral("2024"), QStringLiteral("012024"), QStringLiteral("ana"));
    QVERIFY(!janeiro.registrarProtocolo(QStringLiteral("TCM-2024-78"), QDate(2024, 3, 5)));
    QCOMPARE(
        operador.textos().last(),
        QStringLiteral("A competência 01/2024 não foi exportada: não há envio a que ligar o protocolo."));
}

QTEST_MAIN(TesteJanelaHistorico)
#include "gui_historico.moc"
