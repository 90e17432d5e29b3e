/*
 * Implements the "Conferência" page: a tree of findings backed by ModeloAchados, a table comparing
 * units between two competences, and buttons to save the Conferência as PDF or CSV. The page works
 * on its own copy of the document, and the tree and the unit table are filled from that copy's
 * result. Accepting a finding goes from the delegate's button, or from Enter, to aceitarAchado. It
 * records the justification, writes the returned acceptance into the copy and calls
 * preencherAchados, which reloads the model while keeping the opened groups open.
 */
#include "windows/PaginaConferencia.h"

#include "common/Acao.h"
#include "conferencia/AceitesConferencia.h"
#include "econtas/TabelasProprias.h"
#include "resumo/FormatoValores.h"
#include "resumo/pdf/PdfResumo.h"
#include "windows/DialogoSalvar.h"
#include "windows/ModeloAchados.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The "Aceitar..." of a finding's row, drawn as a button in its cell: one delegate for every row instead
// of a widget per row, so a page of tens of thousands of findings opens at once.
class BotaoAceitar : public QStyledItemDelegate {
public:
    BotaoAceitar(QObject *parent, std::function<void(const QModelIndex &)> aoClicar)
        : QStyledItemDelegate(parent), m_aoClicar(std::move(aoClicar))
    {
    }

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // A row that cannot be accepted paints as a normal item, which shows "aceito" or an
        // earlier acceptance's text.
        if (!modelo(indice)->aceitavel(indice)) {
            QStyledItemDelegate::paint(pintor, opcao, indice);
            return;
        }
        QStyleOptionButton botao;
        // The one-pixel inset on every side is why larguraDosAceites adds 2 to the button width.
        botao.rect = opcao.rect.adjusted(1, 1, -1, -1);
        botao.text = ModeloAchados::TextoAceitar;
        botao.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget *vista = opcao.widget;
        (vista ? vista->style() : QApplication::style())
            ->drawControl(QStyle::CE_PushButton, &botao, pintor, vista);
    }

    bool editorEvent(QEvent *evento, QAbstractItemModel *, const QStyleOptionViewItem &,
                     const QModelIndex &indice) override
    {
        // Acting on release, not press, matches how a push button clicks. Returning true keeps the
        // view from handling that click too.
        if (evento->type() != QEvent::MouseButtonRelease || !modelo(indice)->aceitavel(indice))
            return false;
        // Queued: the view finishes its click before the dialog opens and the model is read again.
        QMetaObject::invokeMethod(
            parent(), [aoClicar = m_aoClicar, linha = QPersistentModelIndex(indice)] { aoClicar(linha); },
            Qt::QueuedConnection);
        return true;
    }

private:
    static const ModeloAchados *modelo(const QModelIndex &indice)
    {
        // Assumes the delegate only ever sits on a view of ModeloAchados.
        return static_cast<const ModeloAchados *>(indice.model());
    }

    std::function<void(const QModelIndex &)> m_aoClicar;
};

QTableWidgetItem *numero(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString ComSinal(int n)
{
    // 3 gives "+3", -2 gives "-2", and 0 gives "0".
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}

// Wide enough for the button and for an accepted finding's texts, in the view's font and style.
int larguraDosAceites(const QTreeView &vista)
{
    const QFontMetrics medidas(vista.font());
    QStyleOptionButton botao;
    botao.text = ModeloAchados::TextoAceitar;
    botao.fontMetrics = medidas;
    const QSize texto(medidas.horizontalAdvance(botao.text), medidas.height());
    // The width comes from the style's own button size for the text, plus the 2 pixels of the
    // painter's inset.
    int largura = vista.style()->sizeFromContents(QStyle::CT_PushButton, &botao, texto, &vista).width() + 2;
    // The item's text keeps a focus frame's margin and one pixel on each side.
    const int margens = 2 * (vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1);
    for (const QString &t : {ModeloAchados::TextoAceito, ModeloAchados::TextoAceiteMaisLargo})
        largura = std::max(largura, medidas.horizontalAdvance(t) + margens + 4);
    return largura;
}

} // namespace

TPaginaConferencia::TPaginaConferencia(QWidget *parent, DocumentoResumo documento)
    : QWidget(parent), m_documento(std::move(documento))
{
    // This copy is what "Salvar PDF" passes to PdfResumo, so it is marked as Conferência-only.
    m_documento.somenteConferencia = true;
    const ResultadoConferencia &r = conferencia();
    lblContagem = new QLabel(this);
    modeloAchados =
        new ModeloAchados(r, palette().color(QPalette::Text), TabelasProprias::Disponiveis(), this);
    arvAchados = new QTreeView(this);
    arvAchados->setModel(modeloAchados);
    arvAchados->setUniformRowHeights(true);
    arvAchados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Checks again before opening the dialog, so Enter on a title or on an already accepted row
    // does nothing.
    const auto aceitar = [this](const QModelIndex &indice) {
        if (modeloAchados->aceitavel(indice))
            aceitarAchado(modeloAchados->achadoDe(indice));
    };
    arvAchados->setItemDelegateForColumn(ModeloAchados::ColAceite, new BotaoAceitar(this, aceitar));
    // Enter (or a double click) on a finding's row accepts it too, for the keyboard.
    connect(arvAchados, &QTreeView::activated, this, aceitar);
    arvAchados->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int coluna : {ModeloAchados::ColUg, ModeloAchados::ColUo})
        arvAchados->setColumnWidth(coluna, 55);
    arvAchados->setColumnWidth(ModeloAchados::ColAchado, 170);
    arvAchados->setColumnWidth(ModeloAchados::ColNome, 230);
    arvAchados->setColumnWidth(ModeloAchados::ColValor, 260);
    arvAchados->setColumnWidth(ModeloAchados::ColMotivo, 420);
    // "Aceitar..." right after the registration, where the clerk sees it without scrolling sideways, as
    // wide as its texts; an acceptance's whole text is in its tooltip and at the end of the reason.
    arvAchados->header()->moveSection(ModeloAchados::ColAceite, ModeloAchados::ColAchado + 1);
    arvAchados->setColumnWidth(ModeloAchados::ColAceite, larguraDosAceites(*arvAchados));
    tblUnidades = new QTableWidget(this);
    btnSalvarPdf = new QPushButton(QStringLiteral("Salvar PDF"), this);
    btnSalvarCsv = new QPushButton(QStringLiteral("Salvar CSV"), this);
    // The model and the delegate must exist before this call, because the first fill expands the
    // levels through the view.
    preencherAchados();
    preencherUnidades();

    auto *divisao = new QSplitter(Qt::Vertical, this);
    divisao->addWidget(arvAchados);
    divisao->addWidget(tblUnidades);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvarPdf);
    botoes->addWidget(btnSalvarCsv);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblContagem);
    layout->addWidget(divisao);
    layout->addLayout(botoes);

    // The PDF's name is built here, while the CSV's name comes from NomeArquivoConferencia.
    const QString base = QStringLiteral("CONFERENCIA-") + r.competencia;
    const QString feito = QStringLiteral("Conferência gravada");
    connect(btnSalvarPdf, &QPushButton::clicked, this, [this, base, feito] {
        DialogoSalvar::SalvarArquivo(
            this, QStringLiteral("Salvar conferência"), base + QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"), [this] { return PdfResumo(m_documento); }, feito);
    });
    connect(btnSalvarCsv, &QPushButton::clicked, this, [this, feito] {
        DialogoSalvar::SalvarArquivo(
            this, QStringLiteral("Salvar conferência"), NomeArquivoConferencia(conferencia().competencia),
            QStringLiteral("CSV (*.csv)"), [this] { return ConteudoCsvConferencia(conferencia()); }, feito);
    });
}

void TPaginaConferencia::preencherAchados()
{
    const ResultadoConferencia &r = conferencia();
    lblContagem->setText(
        QStringLiteral("Competência %1%2. %3.")
            .arg(CompetenciaLegivel(r.competencia),
                 r.anterior.isEmpty()
                     ? QString()
                     : QStringLiteral(", comparada com %1").arg(CompetenciaLegivel(r.anterior)),
                 TextoContagemConferencia(r)));
    // The groups the clerk opened stay open when the findings are read again (after an acceptance).
    QSet<QPair<int, int>> abertos;
    // Opened groups are recorded by their level and group row numbers, because the reset in
    // recarregar invalidates every model index.
    for (int n = 0; n < modeloAchados->rowCount(); ++n)
        for (int g = 0; g < modeloAchados->rowCount(modeloAchados->index(n, 0)); ++g)
            if (arvAchados->isExpanded(modeloAchados->index(g, 0, modeloAchados->index(n, 0))))
                abertos.insert({n, g});
    modeloAchados->recarregar();
    // Levels and group titles span the row; the levels start open, each group closed.
    for (int n = 0; n < modeloAchados->rowCount(); ++n) {
        const QModelIndex nivel = modeloAchados->index(n, 0);
        // Spanning has to be set again after every reset, for each level row and group row.
        arvAchados->setFirstColumnSpanned(n, {}, true);
        for (int g = 0; g < modeloAchados->rowCount(nivel); ++g) {
            arvAchados->setFirstColumnSpanned(g, nivel, true);
            if (abertos.contains({n, g}))
                arvAchados->expand(modeloAchados->index(g, 0, nivel));
        }
        // Each level is expanded on every fill. A group is expanded only if it was open before.
        arvAchados->expand(nivel);
    }
}

void TPaginaConferencia::aceitarAchado(int indice)
{
    // The finding is copied before the dialog, because its group and key are needed after the
    // result has been changed.
    const Achado a = conferencia().achados.at(indice);
    QInputDialog dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Aceitar achado"));
    dialogo.setLabelText(QStringLiteral("%1 %2 %3\nJustificativa:").arg(a.grupo, a.chave, a.nome));
    dialogo.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialogo.setInputMode(QInputDialog::TextInput);
    // Tab goes on to the buttons, as in every other box, instead of typing a tab into the text.
    QTimer::singleShot(0, &dialogo, [&dialogo] {
        for (auto *texto : dialogo.findChildren<QPlainTextEdit *>())
            texto->setTabChangesFocus(true);
    });
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const QString justificativa = dialogo.textValue().trimmed();
    // A justification made only of blanks records nothing.
    if (justificativa.isEmpty())
        return;
    ExecutarAcao([&] {
        const QString aceite =
            AceitarAchado(conferencia(), m_documento.operador, a.grupo, a.chave, justificativa);
        // The acceptance text is stored on every finding in the page's copy that has the same
        // group and key.
        for (Achado &achado : m_documento.conferencia->achados)
            if (achado.grupo == a.grupo && achado.chave == a.chave)
                achado.aceite = aceite;
    });
    // Reloads the model so that counts, button cells and reason texts reflect the new acceptance.
    preencherAchados();
    // The clerk goes on in the group where the finding was.
    const QModelIndex aceito = modeloAchados->indiceDoAchado(indice);
    arvAchados->expand(aceito.parent());
    arvAchados->setCurrentIndex(aceito);
    arvAchados->scrollTo(aceito);
}

void TPaginaConferencia::preencherUnidades()
{
    const ResultadoConferencia &r = conferencia();
    // With no units to compare, the table is hidden and left unfilled.
    tblUnidades->setVisible(!r.unidades.isEmpty());
    if (r.unidades.isEmpty())
        return;
    const QString antes = CompetenciaLegivel(r.anterior);
    const QString agora = CompetenciaLegivel(r.competencia);
    // The "before" and "after" headers carry the two competences' names, so each pair of columns
    // reads as before, now and difference.
    tblUnidades->setColumnCount(9);
    tblUnidades->setHorizontalHeaderLabels(
        {QStringLiteral("UG"), QStringLiteral("UO"), QStringLiteral("Unidade orçamentária"),
         QStringLiteral("Servidores ") + antes, QStringLiteral("Servidores ") + agora,
         QStringLiteral("Diferença"), QStringLiteral("Bruto ") + antes, QStringLiteral("Bruto ") + agora,
         QStringLiteral("Diferença")});
    tblUnidades->setRowCount(int(r.unidades.size()));
    tblUnidades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblUnidades->verticalHeader()->hide();
    for (int linha = 0; linha < r.unidades.size(); ++linha) {
        const QuadroUnidade &q = r.unidades.at(linha);
        const QList<QTableWidgetItem *> celulas = {new QTableWidgetItem(q.ug),
                                                   new QTableWidgetItem(q.uo),
                                                   new QTableWidgetItem(q.descricao),
                                                   numero(QString::number(q.servidoresAntes)),
                                                   numero(QString::number(q.servidoresAgora)),
                                                   numero(ComSinal(q.servidoresAgora - q.servidoresAntes)),
                                                   numero(FormatarReais(q.brutoAntes)),
                                                   numero(FormatarReais(q.brutoAgora)),
                                                   numero(FormatarReais(q.brutoAgora - q.brutoAntes))};
        for (int coluna = 0; coluna < celulas.size(); ++coluna)
            tblUnidades->setItem(linha, coluna, celulas[coluna]);
    }
    // Columns are sized to their contents after all cells exist.
    tblUnidades->resizeColumnsToContents();
}
