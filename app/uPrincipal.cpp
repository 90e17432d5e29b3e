/*
 * Builds and drives the fixed-size main window. The constructor lays out widgets at absolute
 * positions and loads the program's own tables and initial settings into estado. It then wires
 * edits into estado, the progress bars to the operator's TProgresso, and the buttons to the core
 * routines. estado is the window's state: edits flow into it through signals, and mostrarEstado
 * pushes it back into the widgets. Long actions run on a copy taken at click time, which replaces
 * estado only when the action was not refused. Each button's wanted enabled state is kept in
 * m_habilitado, so the busy signal from TAcoes can disable everything and later restore each
 * button as it was.
 */
#include "app/uPrincipal.h"

#include "common/Acao.h"
#include "common/Operador.h"
#include "common/Relogio.h"
#include "common/uUtil.h"
#include "criticas/ExecucaoCriticas.h"
#include "econtas/Principal.h"
#include "econtas/TabelasProprias.h"
#include "export/ExportacaoEcontas.h"
#include "export/ResumoPelasTabelas.h"
#include "generation/Geracao.h"
#include "generation/SelecaoCompetencia.h"
#include "windows/DialogoSalvar.h"
#include "windows/JanelaHistorico.h"
#include "windows/JanelaResumo.h"
#include "windows/uComplementares.h"
#include "windows/uUndidadeGestoraECONTAS.h"
#include "windows/uUnidadesOrcamentariasECONTAS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <utility>

// Points at the live main window. It is set in the constructor and cleared in the destructor only
// if it still points at that same window.
TfrmPrincipal *frmPrincipal = nullptr;

QString MensagemGeracaoBloqueada()
{
    return QStringLiteral("Geração bloqueada: corrija as críticas e execute-as novamente.");
}

QString MensagemGeracaoDesfeita()
{
    return QStringLiteral("Geração desfeita.");
}

QString DicaDaPastaDeExportacao(const QString &caminho)
{
    // An empty path asks the user to pick a folder. Otherwise the path is made absolute, cleaned
    // and shown with native separators; on Windows, "C:/x/../ECONTAS" shows as "C:\ECONTAS".
    if (caminho.isEmpty())
        return QStringLiteral("Escolha no botão ao lado a pasta para onde os arquivos serão exportados.");
    return QStringLiteral("Os arquivos serão exportados para a pasta %1")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(caminho).absoluteFilePath())));
}

namespace {

// Passed to setFixedSize; every absolute geometry below is laid out to fit inside it.
constexpr int LarguraCliente = 796;
constexpr int AlturaCliente = 483;
// Item data role that holds a row's competence key (mesAno), kept apart from the legend the row
// displays.
constexpr int PapelCompetencia = Qt::UserRole;
// Record codes for the labels over the seven registry bars; pbRegistro[i] is labelled with
// kRegistros[i].
const std::array<int, 7> kRegistros = {10, 20, 30, 40, 41, 42, 43};

QGroupBox *grupo(const QString &titulo, QWidget *pai, const QRect &area)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setGeometry(area);
    return g;
}

QPushButton *botao(const QString &texto, QWidget *pai, const QRect &area, const QString &dica,
                   const QString &titulo)
{
    auto *b = new QPushButton(texto, pai);
    b->setGeometry(area);
    b->setAutoDefault(true); // Return and Enter press the focused button, as Space does
    TfrmPrincipal::DefinirDica(b, dica, titulo);
    return b;
}

// A caption wider than its button less a margin on each side (the machine may lack the window's narrow
// font) is set in a smaller type, half a point at a time, so that it never touches the edges.
void CaberNoBotao(QPushButton *b)
{
    QFont fonte = b->font();
    const auto cabe = [b](const QFont &f) {
        const QFontMetrics medida(f);
        // Text width plus two average character widths must not exceed the button width. For an
        // 88-pixel button, a caption of 80 pixels with 5-pixel characters needs 90, so the font
        // shrinks.
        return medida.horizontalAdvance(b->text().trimmed()) + 2 * medida.averageCharWidth() <= b->width();
    };
    // Shrinking stops once the size reaches 6 points, even if the caption still does not fit.
    while (!cabe(fonte) && fonte.pointSizeF() > 6)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    // The font is set only when it changed, so buttons that already fit keep inheriting the
    // window's font.
    if (fonte != b->font())
        b->setFont(fonte);
}

QLabel *rotulo(const QString &texto, QWidget *pai, const QRect &area)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(area);
    return l;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(const QString &ano, const QString &usuario, QWidget *parent)
    : QMainWindow(parent)
{
    frmPrincipal = this;
    estado.ano_folha = ano;
    estado.usuario = usuario;
    // The lambda captures the window, not the state, so any copy of estado that keeps this member
    // still reloads this window's month list.
    estado.ControlesTCMA = [this] { ControlesTCMA(); };
    DialogoSalvar::DefinirOperador(usuario);
    // Widgets must exist first, because mostrarEstado and the ligar* calls below dereference the
    // pointers that montarJanela sets.
    montarJanela();
    QString semHistorico;
    // A non-empty text returned by Preparar becomes an unavailability message on the status bar at
    // the end of the constructor.
    ExecutarAcao([&] {
        semHistorico = TabelasProprias::Preparar();
        ConfiguracoesIniciaris(estado);
    });
    // The payment date is set to today after the settings have loaded.
    estado.dataPagamento = Hoje();
    // mostrarEstado runs before ligarAoEstado. Filling the widgets therefore does not echo back
    // into estado through the change signals.
    mostrarEstado();
    ligarAoEstado();
    ligarAoProgresso();
    ligarBotoes();
    if (!semHistorico.isEmpty())
        DefinirStatus(TabelasProprias::MensagemIndisponivel(semHistorico));
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (frmPrincipal == this)
        frmPrincipal = nullptr;
}

void TfrmPrincipal::DefinirDica(QWidget *controle, const QString &dica, const QString &titulo)
{
    // Example: "Título|Escolha a data de pagamento|1" with titulo "Data de Pagamento" gives a bold
    // "Data de Pagamento" over "Escolha a data de pagamento". The third part survives only in the
    // "dica" property.
    const QStringList partes = dica.split(QLatin1Char('|'));
    // "Título" is only a placeholder in the hints: the control's own name reads better.
    const bool semTitulo =
        partes.value(0) == QStringLiteral("Título") || partes.value(0) == QStringLiteral("Titulo");
    // A real title in the hint wins; the placeholder itself is shown only when no titulo was
    // passed.
    const QString mostrado = semTitulo && !titulo.isEmpty() ? titulo : partes.value(0);
    controle->setProperty("dica", dica);
    // Both parts are HTML-escaped because the tooltip is built as rich text.
    controle->setToolTip(
        QStringLiteral("<b>%1</b><br/>%2").arg(mostrado.toHtmlEscaped(), partes.value(1).toHtmlEscaped()));
}

void TfrmPrincipal::montarJanela()
{
    setWindowTitle(QStringLiteral("KVB - Módulo E-Contas TCM-PA"));
    // Only title, system menu and close: the window has no minimize or maximize buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // CaberNoBotao compensates where this font renders wider than the buttons allow.
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto *central = new QWidget(this);
    setCentralWidget(central);
    montarStatus();
    setFixedSize(LarguraCliente, AlturaCliente);

    // The outer group box parents the lateral, preview and progress parts, so their coordinates
    // are relative to it.
    QGroupBox *geral = montarLista(central);
    montarLateral(geral);
    montarPreviews(geral);
    montarProgresso(geral);
    // Runs last, once every button has its text and geometry, because the fit test reads both.
    for (QPushButton *b : findChildren<QPushButton *>())
        CaberNoBotao(b);
}

QGroupBox *TfrmPrincipal::montarLista(QWidget *pai)
{
    QGroupBox *geral =
        grupo(QStringLiteral("   Informações da Geração do e-Contas   "), pai, QRect(4, 2, 788, 452));
    // ControlesTCMA fills the six columns in this order: legend, general, CNPJ, then the critique,
    // generation and export dates.
    lvPrincipal = new QTableWidget(0, 6, geral);
    lvPrincipal->setGeometry(10, 20, 560, 250);
    lvPrincipal->setHorizontalHeaderLabels({QStringLiteral("Competência"), QStringLiteral("Geral"),
                                            QStringLiteral("C.N.P.J"), QStringLiteral("Críticas"),
                                            QStringLiteral("Geração"), QStringLiteral("Exportação")});
    // These are initial widths only; each ControlesTCMA resizes the columns to their contents.
    const std::array<int, 6> larguras = {95, 40, 100, 100, 100, 100};
    for (int c = 0; c < 6; ++c)
        lvPrincipal->setColumnWidth(c, larguras[c]);
    lvPrincipal->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    lvPrincipal->verticalHeader()->hide();
    lvPrincipal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPrincipal->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With single selection, linhaSelecionada can take the row of the first selected item.
    lvPrincipal->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPrincipal->setShowGrid(true);
    lvPrincipal->setTabKeyNavigation(false); // Tab leaves the list; the arrows move the selection
    lvPrincipal->horizontalHeader()->setStretchLastSection(true);
    return geral;
}

void TfrmPrincipal::montarLateral(QWidget *pai)
{
    QGroupBox *pagamento = grupo(QStringLiteral("  Data de Pagamento  "), pai, QRect(580, 14, 198, 50));
    dtpPagamento = new QDateEdit(pagamento);
    dtpPagamento->setGeometry(10, 20, 178, 22);
    dtpPagamento->setCalendarPopup(true);
    dtpPagamento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DefinirDica(dtpPagamento, QStringLiteral("Título|Escolha a data de pagamento|1"),
                QStringLiteral("Data de Pagamento"));

    QGroupBox *config = grupo(QStringLiteral("  Configurações   "), pai, QRect(580, 68, 198, 100));
    rotulo(QStringLiteral("Código do Município"), config, QRect(10, 18, 178, 16));
    edtCodMunicipio = new QLineEdit(config);
    edtCodMunicipio->setGeometry(10, 34, 178, 20);
    DefinirDica(edtCodMunicipio, QStringLiteral("Título|Digite o código do municipio|2"),
                QStringLiteral("Código do Município"));
    rotulo(QStringLiteral("Versão Tovrin TCM"), config, QRect(10, 56, 178, 16));
    edtVersaoTovrin = new QLineEdit(config);
    edtVersaoTovrin->setGeometry(10, 72, 178, 20);
    DefinirDica(edtVersaoTovrin, QStringLiteral("Título|Digite a versão do tovrin TCM|0"),
                QStringLiteral("Versão Tovrin TCM"));

    QGroupBox *geracao = grupo(QStringLiteral("  Geração do Econtas"), pai, QRect(580, 172, 198, 98));
    btnCriticas = botao(QStringLiteral("    Criticas        "), geracao, QRect(8, 20, 88, 32),
                        QStringLiteral("Título|Botão para visualização das críticas do e-Contas|5"),
                        QStringLiteral("Críticas"));
    btnGeracao = botao(QStringLiteral("    Geração        "), geracao, QRect(102, 20, 88, 32),
                       QStringLiteral("Título|Botão para geração das informações do e-Contas|5"),
                       QStringLiteral("Geração"));
    btnExportacao = botao(QStringLiteral("  Exportação     "), geracao, QRect(8, 58, 88, 32),
                          QStringLiteral("Título|Botão para exportar as informações em TXT|4"),
                          QStringLiteral("Exportação"));
    btnDesfazerGeracao =
        botao(QStringLiteral("Excluir Geração"), geracao, QRect(102, 58, 88, 32),
              QStringLiteral("Título|Botão para excluir a geração de informações do e-Contas|7"),
              QStringLiteral("Excluir Geração"));

    rotulo(QStringLiteral("   Caminho do Arquivo   "), pai, QRect(580, 276, 198, 16));
    edtCaminhoArquivo = new QLineEdit(pai);
    edtCaminhoArquivo->setGeometry(580, 294, 166, 22);
    // The folder changes only through the button's dialog; the text it sets reaches estado through
    // textChanged.
    edtCaminhoArquivo->setReadOnly(true);
    edtCaminhoArquivo->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFE1; }"));
    edtCaminhoArquivo->setToolTip(DicaDaPastaDeExportacao(QString()));
    btnCaminhoArquivo = botao(QString(), pai, QRect(750, 292, 28, 26),
                              QStringLiteral("Título|Selecione o caminho onde será exportado o arquivo|3"),
                              QStringLiteral("Caminho do Arquivo"));
    btnCaminhoArquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
}

void TfrmPrincipal::montarPreviews(QWidget *pai)
{
    QGroupBox *previews = grupo(QStringLiteral("  Preview e-Contas   "), pai, QRect(10, 276, 560, 50));
    // This placeholder is spelled without the accent, and DefinirDica accepts both spellings.
    btnEcontas_010 = botao(QStringLiteral("Unidades Gestoras"), previews, QRect(10, 18, 175, 26),
                           QStringLiteral("Titulo|Click aqui para pré-visualizar as unidades gestoras|4"),
                           QStringLiteral("Unidades Gestoras"));
    btnEcontas_020 =
        botao(QStringLiteral("Unidades Orçamentarias"), previews, QRect(192, 18, 175, 26),
              QStringLiteral("Título|Click aqui para pré-visualizar as unidades orçamentarias|4"),
              QStringLiteral("Unidades Orçamentárias"));
    btnEnviarComplementar = botao(
        QStringLiteral("Enviar Complementar"), previews, QRect(374, 18, 175, 26),
        QStringLiteral("Título|Botão para folhas complementares na geração de informações do e-Contas|7"),
        QStringLiteral("Enviar Complementar"));
}

void TfrmPrincipal::montarProgresso(QWidget *pai)
{
    for (size_t i = 0; i < kRegistros.size(); ++i) {
        // The bars sit 110 pixels apart and are 104 wide. The seventh (i = 6) spans x 670 to 774,
        // inside the 788-wide group. The label pads each code to three digits, so 10 reads
        // "Registro 010".
        const int x = 10 + int(i) * 110;
        rotulo(QStringLiteral("Registro %1").arg(kRegistros[i], 3, 10, QLatin1Char('0')), pai,
               QRect(x, 336, 104, 16));
        pbRegistro[i] = new QProgressBar(pai);
        pbRegistro[i]->setGeometry(x, 354, 104, 20);
        pbRegistro[i]->setValue(0);
    }
    pbPricipal = new QProgressBar(pai);
    pbPricipal->setGeometry(10, 396, 768, 24);
    pbPricipal->setValue(0);
    btnResumo = botao(QStringLiteral("Resumo do Envio"), pai, QRect(10, 424, 150, 24),
                      QStringLiteral("Título|Resumo da competência gerada e conferência com a folha|4"),
                      QStringLiteral("Resumo do Envio"));
    btnHistorico = botao(QStringLiteral("Histórico"), pai, QRect(170, 424, 150, 24),
                         QStringLiteral("Título|Quem fez o quê em cada competência, envios e protocolos|4"),
                         QStringLiteral("Histórico"));
}

void TfrmPrincipal::montarStatus()
{
    // Created without a parent; statusBar()->addWidget below reparents both labels.
    painelPrefeitura = new QLabel(QStringLiteral("Prefeitura"));
    painelPrefeitura->setFixedWidth(350);
    painelPrefeitura->setAlignment(Qt::AlignCenter);
    painelMensagens = new QLabel;
    painelMensagens->setFixedWidth(423);
    // A message longer than the panel takes a second line rather than being cut at the window's edge;
    // the status bar grows into the free strip below the buttons.
    painelMensagens->setWordWrap(true);
    statusBar()->addWidget(painelPrefeitura);
    statusBar()->addWidget(painelMensagens);
    statusBar()->setSizeGripEnabled(false);
}

void TfrmPrincipal::ligarAoEstado()
{
    // Each edit writes straight into estado, so a run started afterwards copies the value on
    // screen.
    connect(dtpPagamento, &QDateEdit::dateChanged, this,
            [this](const QDate &d) { estado.dataPagamento = d; });
    connect(edtCodMunicipio, &QLineEdit::textChanged, this,
            [this](const QString &t) { estado.codMunicipio = t; });
    connect(edtVersaoTovrin, &QLineEdit::textChanged, this,
            [this](const QString &t) { estado.versaoTovrin = t; });
    connect(edtCaminhoArquivo, &QLineEdit::textChanged, this, [this](const QString &t) {
        estado.caminhoArquivo = t;
        edtCaminhoArquivo->setCursorPosition(0); // the start of a long path, the whole of it as hint
        edtCaminhoArquivo->setToolTip(DicaDaPastaDeExportacao(t));
    });
}

void TfrmPrincipal::ligarAoProgresso()
{
    // The lambda keeps a reference to this object, so it must outlive the window.
    TProgresso &progresso = Operador().progresso();
    auto atualizar = [this, &progresso](int barra) {
        // Principal maps to pbPricipal and R010..R043 to pbRegistro[barra - R010]. Any other index
        // is ignored.
        QProgressBar *alvo = barra == TProgresso::Principal ? pbPricipal
                             : barra >= TProgresso::R010 && barra <= TProgresso::R043
                                 ? pbRegistro[barra - TProgresso::R010]
                                 : nullptr;
        if (!alvo)
            return;
        const TProgresso::Estado &e = progresso.barra(TProgresso::Barra(barra));
        alvo->setRange(e.minimo, e.maximo);
        alvo->setValue(e.posicao);
    };
    connect(&progresso, &TProgresso::barraMudou, this, atualizar);
    // Initial sync: the bars show what the progress object already holds before any signal
    // arrives.
    for (int b = TProgresso::Principal; b <= TProgresso::R043; ++b)
        atualizar(b);
    connect(&progresso, &TProgresso::statusMudou, painelMensagens, &QLabel::setText);
    // The panel keeps its width: a long text (a deep export folder, the Conferência's count) is cut
    // there, and its hint shows it whole.
    connect(&progresso, &TProgresso::statusMudou, painelMensagens, &QLabel::setToolTip);
}

void TfrmPrincipal::ligarBotoes()
{
    // Always enabled, but registered in m_habilitado so the busy toggle restores them.
    for (QPushButton *b : {btnCriticas, btnCaminhoArquivo})
        m_habilitado.insert(b, true);
    // The rest stay disabled until a month is selected.
    for (QPushButton *b : {btnGeracao, btnExportacao, btnDesfazerGeracao, btnEcontas_010, btnEcontas_020,
                           btnEnviarComplementar, btnResumo, btnHistorico})
        habilitar(b, false);
    connect(lvPrincipal, &QTableWidget::itemSelectionChanged, this, &TfrmPrincipal::lvPrincipalClick);
    connect(btnCaminhoArquivo, &QPushButton::clicked, this, &TfrmPrincipal::PegarCaminhoArquivo);
    connect(btnCriticas, &QPushButton::clicked, this, &TfrmPrincipal::btnCriticasClick);
    connect(btnGeracao, &QPushButton::clicked, this, [this] {
        executarComValoresFixos([](TEstadoEcontas &fixo) { ::btnGeracaoClick(fixo, ContagemParaStatus); });
    });
    connect(btnExportacao, &QPushButton::clicked, this, &TfrmPrincipal::btnExportacaoClick);
    connect(btnDesfazerGeracao, &QPushButton::clicked, this, &TfrmPrincipal::btnDesfazerGeracaoClick);
    connect(btnEcontas_010, &QPushButton::clicked, this,
            [this] { TfrmUndidadeGestoraECONTAS::btnEcontas_010Click(this, estado); });
    connect(btnEcontas_020, &QPushButton::clicked, this,
            [this] { TfrmUnidadesOrcamentariasECONTAS::btnEcontas_020Click(this, estado); });
    connect(btnEnviarComplementar, &QPushButton::clicked, this, [this] {
        TfrmComplementares::Abrir(this, estado.mes_cadastro, estado.ano_folha, estado.cnpjCliente());
    });
    connect(btnResumo, &QPushButton::clicked, this, [this] { TfrmResumo::Abrir(this, estado); });
    connect(btnHistorico, &QPushButton::clicked, this, [this] {
        if (TfrmHistorico *historico =
                TfrmHistorico::Abrir(this, estado.ano_folha, estado.competencia, estado.usuario))
            connect(historico, &TfrmHistorico::protocoloRegistrado, this,
                    &TfrmPrincipal::atualizarProtocolos);
    });
    // While an action runs, this disables every registered button and the inputs, and re-enables
    // them when it ends.
    connect(&TAcoes::instancia(), &TAcoes::ocupadoMudou, this, &TfrmPrincipal::aplicarOcupado);
}

void TfrmPrincipal::habilitar(QPushButton *botao, bool habilitado)
{
    // The wanted state is stored even while busy, so the end of the action restores it.
    m_habilitado.insert(botao, habilitado);
    botao->setEnabled(habilitado && !m_ocupado);
}

void TfrmPrincipal::aplicarOcupado(bool ocupado)
{
    m_ocupado = ocupado;
    // Only buttons registered in m_habilitado are toggled here. The list and the inputs have no
    // remembered state and are simply disabled for the duration.
    for (auto it = m_habilitado.cbegin(); it != m_habilitado.cend(); ++it)
        it.key()->setEnabled(it.value() && !ocupado);
    for (QWidget *entrada :
         std::initializer_list<QWidget *>{lvPrincipal, dtpPagamento, edtCodMunicipio, edtVersaoTovrin})
        entrada->setEnabled(!ocupado);
}

void TfrmPrincipal::executarComValoresFixos(const std::function<void(TEstadoEcontas &)> &execucao)
{
    // The run works on a copy taken when its button was pressed: a click on the month list or a new
    // date while it runs cannot reach the competence, date, version or folder it works with.
    TEstadoEcontas fixo = estado.CopiaParaExecucao();
    // Clears the status first, so a message left by the previous action does not remain.
    DefinirStatus(QString());
    // A refused action leaves estado and the widgets as they were, and the copy is discarded.
    if (ExecutarAcaoLonga([&] { execucao(fixo); }) == ResultadoAcao::Recusada)
        return;
    const bool selecionado = estado.mesSelecionado; // false when the run reloaded the month list
    // The copy, with whatever the run changed, becomes the window's state. The selection flag
    // comes from the live state, because only it reflects a reload of the list.
    estado = std::move(fixo);
    estado.mesSelecionado = selecionado;
    mostrarEstado();
}

void TfrmPrincipal::mostrarEstado()
{
    dtpPagamento->setDate(estado.dataPagamento);
    edtCodMunicipio->setText(estado.codMunicipio);
    edtVersaoTovrin->setText(estado.versaoTovrin);
    edtCaminhoArquivo->setText(estado.caminhoArquivo);
    // Blocking stops the reselection from firing lvPrincipalClick again.
    const QSignalBlocker bloqueio(lvPrincipal);
    for (int r = 0; r < lvPrincipal->rowCount(); ++r) {
        // A row is reselected only when estado has a selected month and the row's key equals
        // estado.competencia. Otherwise the selection is cleared.
        if (estado.mesSelecionado && lvPrincipal->item(r, 0)->data(PapelCompetencia) == estado.competencia) {
            lvPrincipal->selectRow(r);
            return;
        }
    }
    lvPrincipal->clearSelection();
}

void TfrmPrincipal::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // Only the first show fills the list and the prefecture panel; later shows do nothing more.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The row height is computed before the list is filled.
    ajustarAlturaDasLinhas();
    ControlesTCMA();
    painelPrefeitura->setText(estado.fdtblCliente.texto(QStringLiteral("DESCRICAO")).trimmed());
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    QMainWindow::closeEvent(evento);
    // Closing the main window ends the event loop, so app.exec in main returns.
    QCoreApplication::quit();
}

// The twelve months of a year fit the list whole: rows of 20 pixels, or less when the font's header
// leaves less room.
void TfrmPrincipal::ajustarAlturaDasLinhas()
{
    constexpr int Meses = 12;
    lvPrincipal->ensurePolished();
    // Example: a 250-pixel list with a 1-pixel frame and a 22-pixel header leaves 226. That gives
    // 226/12 = 18 pixels per row, raised if needed to the font height plus 2, and never above 20.
    const int livre = lvPrincipal->height() - 2 * lvPrincipal->frameWidth() -
                      lvPrincipal->horizontalHeader()->sizeHint().height();
    const int altura = std::clamp(livre / Meses, lvPrincipal->fontMetrics().height() + 2, 20);
    lvPrincipal->verticalHeader()->setMinimumSectionSize(altura);
    lvPrincipal->verticalHeader()->setDefaultSectionSize(altura);
}

// The export column says whether the court's receipt of the month's export is recorded, and whether that
// submission is still the one in place.
void TfrmPrincipal::marcarProtocolo(QTableWidgetItem *exportacao, const LinhaMes &l)
{
    exportacao->setText(l.dtExportacao);
    // Text and hint are reset first, so a row without a protocol shows only its date.
    exportacao->setToolTip(QString());
    if (l.protocolo.isEmpty())
        return;
    const QString marca =
        l.protocoloDesfeito ? QStringLiteral("protocolo anterior") : QStringLiteral("protocolo");
    // An export date D shows as "D (protocolo)". With no date and an undone submission, the cell
    // reads "(protocolo anterior)".
    exportacao->setText(l.dtExportacao.isEmpty() ? QStringLiteral("(%1)").arg(marca)
                                                 : l.dtExportacao + QStringLiteral(" (%1)").arg(marca));
    exportacao->setToolTip(l.protocoloDesfeito
                               ? QStringLiteral("Protocolo do tribunal de um envio anterior, cuja "
                                                "geração foi desfeita ou refeita: %1")
                                     .arg(l.protocolo)
                               : QStringLiteral("Protocolo do tribunal: %1").arg(l.protocolo));
}

// After a receipt is recorded: the marks again, the selection and the month's state left as they are.
void TfrmPrincipal::atualizarProtocolos()
{
    // Rows are matched by position, which requires the list to still hold the same months in the
    // same order. Extra rows on either side are left untouched.
    const QList<LinhaMes> linhas = LinhasDosMeses(estado.ano_folha);
    for (int r = 0; r < linhas.size() && r < lvPrincipal->rowCount(); ++r)
        if (QTableWidgetItem *exportacao = lvPrincipal->item(r, 5))
            marcarProtocolo(exportacao, linhas[r]);
}

void TfrmPrincipal::ControlesTCMA()
{
    // Blocked while the list is cleared and refilled, so removing the selected row does not fire
    // lvPrincipalClick.
    const QSignalBlocker bloqueio(lvPrincipal);
    lvPrincipal->clearSelection();
    lvPrincipal->setRowCount(0);
    // The reload drops any selection, so estado no longer claims a selected month.
    estado.mesSelecionado = false;
    const QList<LinhaMes> linhas = LinhasDosMeses(estado.ano_folha);
    lvPrincipal->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaMes &l = linhas[r];
        const QStringList textos = {l.legenda, l.geral, l.cnpj, l.dtCriticas, l.dtGeracao, l.dtExportacao};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // Only the first column, the legend, stays left-aligned.
            if (c > 0)
                item->setTextAlignment(Qt::AlignCenter);
            lvPrincipal->setItem(r, c, item);
        }
        // linhaSelecionada and mostrarEstado read the competence key back from column 0 under this
        // role.
        lvPrincipal->item(r, 0)->setData(PapelCompetencia, l.mesAno);
        marcarProtocolo(lvPrincipal->item(r, 5), l);
    }
    lvPrincipal->resizeColumnsToContents();
    // The last column takes the rest of the width again (sizing to contents undid it).
    lvPrincipal->horizontalHeader()->setStretchLastSection(false);
    lvPrincipal->horizontalHeader()->setStretchLastSection(true);
}

LinhaMes TfrmPrincipal::linhaSelecionada() const
{
    const QList<QTableWidgetItem *> itens = lvPrincipal->selectedItems();
    // With no selection, the result is a default LinhaMes whose empty mesAno means "no month" to
    // lvPrincipalClick.
    if (itens.isEmpty())
        return {};
    const int r = itens.first()->row();
    // Only the legend and the key are filled; every other field keeps its default.
    LinhaMes linha;
    linha.legenda = lvPrincipal->item(r, 0)->text();
    linha.mesAno = lvPrincipal->item(r, 0)->data(PapelCompetencia).toString();
    return linha;
}

void TfrmPrincipal::lvPrincipalClick()
{
    if (m_ocupado)
        return; // the list is disabled while a run goes on; a selection made meanwhile is undone after it
    DefinirStatus(QString());
    const LinhaMes linha = linhaSelecionada();
    if (linha.mesAno.isEmpty()) {
        estado.mesSelecionado = false;
        for (QPushButton *b :
             {btnEcontas_010, btnEcontas_020, btnEnviarComplementar, btnResumo, btnHistorico})
            habilitar(b, false);
        return;
    }
    // ::lvPrincipalClick loads the month into estado and returns which actions it allows. The date
    // widget is refreshed because that call can change estado.dataPagamento.
    ExecutarAcao([&] {
        const BotoesMes botoes = ::lvPrincipalClick(estado, linha);
        dtpPagamento->setDate(estado.dataPagamento);
        habilitar(btnGeracao, botoes.geracao);
        habilitar(btnExportacao, botoes.exportacao);
        // Undo and Resumo follow the export flag; they have no flag of their own.
        habilitar(btnDesfazerGeracao, botoes.exportacao);
        habilitar(btnResumo, botoes.exportacao);
        for (QPushButton *b : {btnEcontas_010, btnEcontas_020, btnEnviarComplementar})
            habilitar(b, true);
        // History is enabled only when the program's own tables are available.
        habilitar(btnHistorico, TabelasProprias::Disponiveis());
    });
}

void TfrmPrincipal::PegarCaminhoArquivo()
{
    const QString arquivo =
        DialogoSalvar::Escolher(this, QStringLiteral("Gravar arquivos do Econtas"), QStringLiteral("ECONTAS"),
                                QString(), DialogoSalvar::Memoria::Exportacao);
    // An empty result keeps the current folder.
    if (!arquivo.isEmpty())
        edtCaminhoArquivo->setText(arquivo);
}

void TfrmPrincipal::btnCriticasClick()
{
    executarComValoresFixos([](TEstadoEcontas &fixo) { ::btnCriticasClick(fixo); });
    // Read after the run replaced estado, so this is the flag the critique left. It also overrides
    // the status that the run cleared.
    if (estado.ErroCritica)
        DefinirStatus(MensagemGeracaoBloqueada());
}

void TfrmPrincipal::btnExportacaoClick()
{
    executarComValoresFixos([](TEstadoEcontas &fixo) { ExportarArquivos(fixo); });
}

void TfrmPrincipal::btnDesfazerGeracaoClick()
{
    bool desfeita = false;
    // desfeita stays false unless the undo ran and reported success.
    executarComValoresFixos([&desfeita](TEstadoEcontas &fixo) { desfeita = ExcluirExportacao(fixo); });
    if (!desfeita)
        return;
    // Only the generation-related buttons are disabled. The month stays selected, so previews and
    // history remain usable.
    for (QPushButton *b : {btnGeracao, btnExportacao, btnDesfazerGeracao, btnResumo})
        habilitar(b, false);
    DefinirStatus(MensagemGeracaoDesfeita());
}
