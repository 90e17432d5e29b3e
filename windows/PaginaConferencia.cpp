#include "windows/PaginaConferencia.h"

#include "common/Acao.h"
#include "conferencia/AceitesConferencia.h"
#include "econtas/TabelasProprias.h"
#include "resumo/FormatoValores.h"
#include "resumo/pdf/PdfResumo.h"
#include "windows/DialogoSalvar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum ColunaAchado { ColAchado, ColUg, ColUo, ColNome, ColValor, ColMotivo, ColAceite };

const QColor CorImpeditivo(0xB0, 0x00, 0x00);

QTreeWidgetItem *itemDeTitulo(const QString &titulo, const QColor &cor)
{
    auto *item = new QTreeWidgetItem({titulo});
    QFont fonte = item->font(ColAchado);
    fonte.setBold(true);
    item->setFont(ColAchado, fonte);
    item->setForeground(ColAchado, cor);
    item->setFirstColumnSpanned(true);
    return item;
}

QTreeWidgetItem *itemDoAchado(const Achado &a)
{
    auto *item = new QTreeWidgetItem(
        {a.chave, a.ug, a.uo, a.nome, a.valor, MotivoComAceite(a), a.aceito() ? a.aceite : a.aceiteAnterior});
    item->setToolTip(ColMotivo, MotivoComAceite(a));
    item->setToolTip(ColValor, a.valor);
    item->setToolTip(ColAceite, a.aceite);
    return item;
}

QTableWidgetItem *numero(const QString &texto)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QString ComSinal(int n)
{
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}

} // namespace

TPaginaConferencia::TPaginaConferencia(QWidget *parent, DocumentoResumo documento)
    : QWidget(parent), m_documento(std::move(documento))
{
    m_documento.somenteConferencia = true;
    const ResultadoConferencia &r = conferencia();
    lblContagem = new QLabel(this);
    arvAchados = new QTreeWidget(this);
    arvAchados->setHeaderLabels({QStringLiteral("Achado / matrícula"), QStringLiteral("UG"),
                                 QStringLiteral("UO"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                                 QStringLiteral("Motivo"), QStringLiteral("Aceite")});
    arvAchados->setUniformRowHeights(true);
    tblUnidades = new QTableWidget(this);
    btnSalvarPdf = new QPushButton(QStringLiteral("Salvar PDF"), this);
    btnSalvarCsv = new QPushButton(QStringLiteral("Salvar CSV"), this);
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
    arvAchados->clear();
    for (const NivelAchado nivel : {NivelAchado::Impeditivo, NivelAchado::Informativo}) {
        const bool impeditivo = nivel == NivelAchado::Impeditivo;
        QTreeWidgetItem *doNivel =
            itemDeTitulo(QStringLiteral("%1 (%2)")
                             .arg(impeditivo ? QStringLiteral("Impeditivos") : QStringLiteral("Informativos"))
                             .arg(r.quantidade(nivel)),
                         impeditivo ? CorImpeditivo : palette().color(QPalette::Text));
        arvAchados->addTopLevelItem(doNivel);
        for (const GrupoAchado &g : GruposAchados()) {
            const QString codigo = QLatin1String(g.codigo);
            const int quantidade = r.quantidade(codigo);
            if (g.nivel != nivel || quantidade == 0)
                continue;
            QTreeWidgetItem *doGrupo =
                itemDeTitulo(QStringLiteral("%1 - %2 (%3)").arg(codigo, g.titulo).arg(quantidade),
                             doNivel->foreground(ColAchado).color());
            doNivel->addChild(doGrupo);
            for (int i = 0; i < r.achados.size(); ++i)
                if (r.achados[i].grupo == codigo)
                    adicionarAchado(doGrupo, i);
            doGrupo->setFirstColumnSpanned(true);
        }
        doNivel->setExpanded(true);
    }
    arvAchados->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int coluna : {ColAchado, ColUg, ColUo})
        arvAchados->setColumnWidth(coluna, coluna == ColAchado ? 170 : 55);
    arvAchados->setColumnWidth(ColNome, 230);
    arvAchados->setColumnWidth(ColValor, 260);
    arvAchados->setColumnWidth(ColMotivo, 420);
}

void TPaginaConferencia::adicionarAchado(QTreeWidgetItem *grupo, int indice)
{
    const Achado &a = conferencia().achados.at(indice);
    QTreeWidgetItem *item = itemDoAchado(a);
    grupo->addChild(item);
    if (!GrupoAceitavel(a.grupo) || a.aceito() || !TabelasProprias::Disponiveis())
        return;
    auto *aceitar = new QPushButton(QStringLiteral("Aceitar..."), arvAchados);
    aceitar->setObjectName(QStringLiteral("aceitar-%1-%2").arg(a.grupo, a.chave));
    aceitar->setToolTip(QStringLiteral("Aceitar o achado com uma justificativa"));
    arvAchados->setItemWidget(item, ColAceite, aceitar);
    connect(aceitar, &QPushButton::clicked, this, [this, indice] { aceitarAchado(indice); });
}

void TPaginaConferencia::aceitarAchado(int indice)
{
    const Achado a = conferencia().achados.at(indice);
    bool ok = false;
    const QString justificativa =
        QInputDialog::getMultiLineText(
            this, QStringLiteral("Aceitar achado"),
            QStringLiteral("%1 %2 %3\nJustificativa:").arg(a.grupo, a.chave, a.nome), QString(), &ok)
            .trimmed();
    if (!ok || justificativa.isEmpty())
        return;
    ExecutarAcao([&] {
        const QString aceite =
            AceitarAchado(conferencia(), m_documento.operador, a.grupo, a.chave, justificativa);
        for (Achado &achado : m_documento.conferencia->achados)
            if (achado.grupo == a.grupo && achado.chave == a.chave)
                achado.aceite = aceite;
    });
    preencherAchados();
}

void TPaginaConferencia::preencherUnidades()
{
    const ResultadoConferencia &r = conferencia();
    tblUnidades->setVisible(!r.unidades.isEmpty());
    if (r.unidades.isEmpty())
        return;
    const QString antes = CompetenciaLegivel(r.anterior);
    const QString agora = CompetenciaLegivel(r.competencia);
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
    tblUnidades->resizeColumnsToContents();
}
