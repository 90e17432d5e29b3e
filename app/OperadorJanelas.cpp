/*
 * Implements the program's operator with Qt message boxes and dialogs, each parented to whichever
 * window is active at the moment of the call. Every box text first passes through comQuebras, so
 * carriage-return line breaks show as real new lines. The "with details" variants fall back to the
 * plain box when the details are empty; otherwise they share one private helper that adds the
 * expandable detail text. The findings viewer is not built here: exibirCriticas only calls the
 * function the program installed, and does nothing if none was set.
 */
#include "app/OperadorJanelas.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Parent of every box. QApplication::activeWindow returns null when no window of this application
// has focus, and the box then opens without a parent.
QWidget *janelaAtiva()
{
    return QApplication::activeWindow();
}

// The system's texts use a carriage return as their line break.
QString comQuebras(const QString &texto)
{
    QString r = texto;
    // CRLF pairs are replaced before lone CRs. In the other order, "a\r\nb" would become "a\n\nb",
    // which adds an empty line.
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

} // namespace

QString OperadorJanelas::tituloAplicacao()
{
    return QStringLiteral("KVB - Módulo E-Contas TCM-PA");
}

void OperadorJanelas::informacao(const QString &texto)
{
    QMessageBox::information(janelaAtiva(), QStringLiteral("INFORMAÇÃO"), comQuebras(texto));
}

bool OperadorJanelas::confirmacao(const QString &texto)
{
    // No is the default button, so Enter without a choice answers false. Only an explicit Yes
    // returns true.
    return QMessageBox::question(janelaAtiva(), QStringLiteral("CONFIRMAÇÃO"), comQuebras(texto),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void OperadorJanelas::aviso(const QString &titulo, const QString &texto)
{
    QMessageBox::warning(janelaAtiva(), titulo, comQuebras(texto));
}

void OperadorJanelas::mensagem(const QString &texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, tituloAplicacao(), comQuebras(texto), QMessageBox::Ok,
                      janelaAtiva());
    caixa.exec();
}

void OperadorJanelas::erro(const QString &texto)
{
    QMessageBox::critical(janelaAtiva(), tituloAplicacao(), comQuebras(texto));
}

void OperadorJanelas::erroComDetalhes(const QString &texto, const QString &detalhes)
{
    if (detalhes.isEmpty()) {
        erro(texto);
        return;
    }
    caixaComDetalhes(QMessageBox::Critical, texto, detalhes);
}

void OperadorJanelas::mensagemComDetalhes(const QString &texto, const QString &detalhes)
{
    if (detalhes.isEmpty()) {
        mensagem(texto);
        return;
    }
    caixaComDetalhes(QMessageBox::NoIcon, texto, detalhes);
}

void OperadorJanelas::caixaComDetalhes(int icone, const QString &texto, const QString &detalhes)
{
    QMessageBox caixa(QMessageBox::Icon(icone), tituloAplicacao(), comQuebras(texto), QMessageBox::Ok,
                      janelaAtiva());
    caixa.setDetailedText(detalhes);
    caixa.exec();
}

void OperadorJanelas::relatorio(const QString &titulo, const QStringList &linhas)
{
    // An empty report opens no window at all.
    if (linhas.isEmpty())
        return;
    QDialog janela(janelaAtiva());
    janela.setWindowTitle(titulo);
    janela.resize(640, 360);
    // The layout, text and buttons are children of the dialog on the stack, which deletes them
    // when the function returns.
    auto *layout = new QVBoxLayout(&janela);
    auto *texto = new QPlainTextEdit(linhas.join('\n'), &janela);
    texto->setReadOnly(true);
    layout->addWidget(texto);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok, &janela);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    layout->addWidget(botoes);
    janela.exec();
}

void OperadorJanelas::processarEventos()
{
    QCoreApplication::processEvents();
}

void OperadorJanelas::exibirCriticas(const ListasCriticas &listas)
{
    // An empty std::function means the program set no viewer, and the call is skipped.
    if (m_exibirCriticas)
        m_exibirCriticas(listas);
}
