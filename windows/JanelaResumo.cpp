#include "windows/JanelaResumo.h"

#include "common/Acao.h"
#include "common/Operador.h"
#include "econtas/EstadoEcontas.h"
#include "export/ResumoPelasTabelas.h"
#include "resumo/CsvResumo.h"
#include "resumo/pdf/PdfResumo.h"
#include "windows/DialogoSalvar.h"
#include "windows/PaginaConferencia.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmResumo::TfrmResumo(QWidget *parent, DocumentoResumo documento)
    : QDialog(parent), m_documento(std::move(documento))
{
    setWindowTitle(QStringLiteral("Resumo do envio - competência %1/%2")
                       .arg(m_documento.competencia.left(2), m_documento.competencia.mid(2)));
    resize(1000, 600);
    // Narrower than this, the unit table's descriptions fold to a letter a line: the window keeps a size
    // that leaves them readable (it fits a 1024x768 screen).
    setMinimumSize(900, 480);
    paginas = new QTabWidget(this);
    paginas->addTab(paginaResumo(), QStringLiteral("Resumo"));
    if (m_documento.conferencia) {
        pagConferencia = new TPaginaConferencia(paginas, m_documento);
        paginas->addTab(pagConferencia, QStringLiteral("Conferência"));
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(paginas);
}

QWidget *TfrmResumo::paginaResumo()
{
    auto *pagina = new QWidget(this);
    // The Conferência has its own page here; the report saved from this one carries it as the export's.
    DocumentoResumo semConferencia = m_documento;
    semConferencia.conferencia.reset();
    txtResumo = new QTextBrowser(pagina);
    txtResumo->setHtml(HtmlResumo(semConferencia));
    // The keyboard moves through the report too (arrows, Page Down, Ctrl+End).
    txtResumo->setTextInteractionFlags(txtResumo->textInteractionFlags() | Qt::TextSelectableByKeyboard);
    btnSalvarPdf = new QPushButton(QStringLiteral("Salvar PDF"), pagina);
    btnSalvarCsv = new QPushButton(QStringLiteral("Salvar CSV"), pagina);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvarPdf);
    botoes->addWidget(btnSalvarCsv);
    auto *layout = new QVBoxLayout(pagina);
    layout->addWidget(txtResumo);
    layout->addLayout(botoes);

    const QString base = NomeBaseResumo(m_documento.competencia);
    const QString feito = QStringLiteral("Resumo gravado");
    connect(btnSalvarPdf, &QPushButton::clicked, this, [this, base, feito] {
        DialogoSalvar::SalvarArquivo(
            this, QStringLiteral("Salvar resumo"), base + QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"), [this] { return PdfResumo(m_documento); }, feito);
    });
    connect(btnSalvarCsv, &QPushButton::clicked, this, [this, base, feito] {
        DialogoSalvar::SalvarArquivo(
            this, QStringLiteral("Salvar resumo"), base + QStringLiteral(".csv"),
            QStringLiteral("CSV (*.csv)"), [this] { return ConteudoCsvResumo(m_documento.resumo); }, feito);
    });
    return pagina;
}

TfrmResumo *TfrmResumo::Abrir(QWidget *parent, const TEstadoEcontas &estado)
{
    DocumentoResumo documento;
    // Reading a large competence takes seconds: the status line says which step, the cursor that it works.
    const auto montar = [&] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QString antes = Operador().progresso().status();
        const auto cursor = qScopeGuard([antes] {
            QGuiApplication::restoreOverrideCursor();
            DefinirStatus(antes);
        });
        documento = LerResumoComConferencia(estado);
    };
    if (ExecutarAcao(montar) != ResultadoAcao::Concluida)
        return nullptr;
    auto *janela = new TfrmResumo(parent, std::move(documento));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->open();
    return janela;
}
