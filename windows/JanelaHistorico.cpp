/*
 * Shows the program's history rows for one competence or for the whole year in a read-only table,
 * and records a court receipt for the competence's last export. Abrir checks that the program's
 * tables exist, builds the window inside ExecutarAcao and opens it. The constructor and the
 * "Todas" checkbox both go through atualizar, which reads the rows again and refills the table.
 * pedirProtocolo asks for the receipt and hands it to registrarProtocolo, which records it,
 * refreshes the table and emits protocoloRegistrado on success.
 */
#include "windows/JanelaHistorico.h"

#include "common/Acao.h"
#include "common/Operador.h"
#include "common/Relogio.h"
#include "common/uUtil.h"
#include "econtas/TabelasProprias.h"
#include "windows/Centralizar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds one row's eleven cells in the same order as the table's headers. The "Envio" cell stays
// empty unless the send count is positive. The "Protocolo" cell stays empty unless a receipt was
// recorded, and otherwise reads like "123 de 05/03/2024".
QStringList Celulas(const LinhaHistorico &l)
{
    return {l.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            l.fim.toString(QStringLiteral("hh:mm:ss")),
            CompetenciaLegivel(l.competencia),
            l.acao,
            l.resultado,
            l.operador,
            QStringLiteral("%1@%2").arg(l.usuarioSistema, l.estacao),
            l.versao,
            l.detalhes.envio > 0 ? Historico::TextoEnvio(l.detalhes.envio) : QString(),
            l.protocolo.isEmpty()
                ? QString()
                : QStringLiteral("%1 de %2")
                      .arg(l.protocolo, l.dataProtocolo.toString(QStringLiteral("dd/MM/yyyy"))),
            Historico::PartesDosDetalhes(l.detalhes).join(QStringLiteral("; "))};
}

// Asks the receipt's number and date; false when the operator cancels or leaves the number empty.
bool PerguntarProtocolo(QWidget *pai, const QString &titulo, QString &numero, QDate &data)
{
    QDialog dialogo(pai);
    dialogo.setObjectName(QStringLiteral("dialogoProtocolo"));
    dialogo.setWindowTitle(titulo);
    // Wide enough for its title in the window manager's bar.
    dialogo.setMinimumWidth(dialogo.fontMetrics().horizontalAdvance(titulo) + 160);
    // The number is capped at 100 characters. It is trimmed after OK, so a number made only of
    // spaces counts as a cancel.
    auto *edtNumero = new QLineEdit(&dialogo);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(100);
    // The date starts at Hoje(), so a receipt from today needs only its number.
    auto *edtData = new QDateEdit(Hoje(), &dialogo);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    auto *formulario = new QFormLayout(&dialogo);
    formulario->addRow(QStringLiteral("Número do protocolo:"), edtNumero);
    formulario->addRow(QStringLiteral("Data:"), edtData);
    formulario->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    numero = edtNumero->text().trimmed();
    data = edtData->date();
    return !numero.isEmpty();
}

} // namespace

// The table is read-only and selects whole rows. Its first fill happens at the end, after the
// checkbox is wired, so later toggles reuse the same atualizar.
TfrmHistorico::TfrmHistorico(QWidget *parent, QString ano, QString competencia, QString operador)
    : QDialog(parent), m_ano(std::move(ano)), m_competencia(std::move(competencia)),
      m_operador(std::move(operador))
{
    setWindowTitle(QStringLiteral("Histórico"));
    resize(1200, 460);
    lblTitulo = new QLabel(this);
    chkTodas = new QCheckBox(QStringLiteral("Todas as competências do ano"), this);
    tblHistorico = new QTableWidget(this);
    tblHistorico->setColumnCount(11);
    tblHistorico->setHorizontalHeaderLabels(
        {QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Competência"),
         QStringLiteral("Ação"), QStringLiteral("Resultado"), QStringLiteral("Operador"),
         QStringLiteral("Usuário@estação"), QStringLiteral("Versão"), QStringLiteral("Envio"),
         QStringLiteral("Protocolo"), QStringLiteral("Detalhes")});
    tblHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblHistorico->verticalHeader()->hide();
    tblHistorico->horizontalHeader()->setStretchLastSection(true);
    btnProtocolo = new QPushButton(QStringLiteral("Registrar protocolo do último envio..."), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblTitulo);
    topo->addStretch();
    topo->addWidget(chkTodas);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnProtocolo);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(tblHistorico);
    layout->addLayout(botoes);

    connect(chkTodas, &QCheckBox::toggled, this, &TfrmHistorico::atualizar);
    connect(btnProtocolo, &QPushButton::clicked, this, &TfrmHistorico::pedirProtocolo);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    atualizar();
}

TfrmHistorico *TfrmHistorico::Abrir(QWidget *parent, const QString &ano, const QString &competencia,
                                    const QString &operador)
{
    // Without the program's tables the history cannot be read, so the operator gets a message
    // instead of a window.
    if (!TabelasProprias::Disponiveis()) {
        MensagemInformacao(QStringLiteral("O histórico não está disponível neste banco."));
        return nullptr;
    }
    TfrmHistorico *janela = nullptr;
    // The constructor reads the history, so it runs under ExecutarAcao. On failure janela may
    // still be null or already built, and delete handles both. WA_DeleteOnClose is set only after
    // success, so that path never deletes twice.
    if (ExecutarAcao([&] { janela = new TfrmHistorico(parent, ano, competencia, operador); }) !=
        ResultadoAcao::Concluida) {
        delete janela;
        return nullptr;
    }
    janela->setAttribute(Qt::WA_DeleteOnClose);
    CentralizarNaJanela(janela, parent);
    // open() shows the window modal over its parent and returns at once. The returned pointer is
    // valid only until the window is closed.
    janela->open();
    return janela;
}

void TfrmHistorico::atualizar()
{
    const bool todas = chkTodas->isChecked();
    lblTitulo->setText(
        todas ? QStringLiteral("Histórico de %1, todas as competências").arg(m_ano)
              : QStringLiteral("Histórico da competência %1").arg(CompetenciaLegivel(m_competencia)));
    QList<LinhaHistorico> linhas;
    // An empty competence asks for every competence of m_ano. If the read fails, linhas stays
    // empty and the table is cleared.
    ExecutarAcao([&] { linhas = Historico::Linhas(m_ano, todas ? QString() : m_competencia); });
    tblHistorico->setRowCount(int(linhas.size()));
    // The latest first.
    for (int r = 0; r < linhas.size(); ++r) {
        // Row r takes the r-th element from the end. With three rows read, the table's row 0 shows
        // element 2 and row 2 shows element 0.
        const QStringList celulas = Celulas(linhas.at(linhas.size() - 1 - r));
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            item->setToolTip(celulas[c]);
            tblHistorico->setItem(r, c, item);
        }
    }
    tblHistorico->resizeColumnsToContents();
    // A long text (a workstation, a receipt) shows whole in its tooltip: no column before "Detalhes" takes
    // more than its share, so the details keep the rest of the width even on a 1024-pixel screen.
    const int limite = std::max(120, tblHistorico->viewport()->width() / 10);
    for (int c = 0; c + 1 < tblHistorico->columnCount(); ++c)
        tblHistorico->setColumnWidth(c, std::min(tblHistorico->columnWidth(c), limite));
    tblHistorico->horizontalHeader()->setStretchLastSection(true);
}

bool TfrmHistorico::registrarProtocolo(const QString &numero, const QDate &data)
{
    // The table is refreshed even when recording fails, so it always shows what the database
    // holds. The signal and the true result come only from a completed action.
    const ResultadoAcao resultado =
        ExecutarAcao([&] { Historico::RegistrarProtocolo(m_competencia, numero, data, m_operador); });
    atualizar();
    if (resultado == ResultadoAcao::Concluida)
        emit protocoloRegistrado();
    return resultado == ResultadoAcao::Concluida;
}

void TfrmHistorico::pedirProtocolo()
{
    QString numero;
    QDate data;
    // Nothing is recorded when the operator cancels or leaves the number empty.
    if (PerguntarProtocolo(this,
                           QStringLiteral("Protocolo do envio de %1").arg(CompetenciaLegivel(m_competencia)),
                           numero, data))
        registrarProtocolo(numero, data);
}
