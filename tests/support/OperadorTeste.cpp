/*
 * Records every operator call as a Mensagem and answers confirmations from a script. registrar
 * appends each message together with the progress status shown at that moment, so the two lists
 * grow in step. The constructor installs this object as the program's operator and the destructor
 * removes it again. statusNaMensagem, textos and limpar read or empty what was recorded.
 */
#include "OperadorTeste.h"

#include <QCoreApplication>
#include <QStandardPaths>

OperadorTeste::OperadorTeste()
{
    // What a test remembers (the save dialogs' folders) stays out of the person's own settings.
    QStandardPaths::setTestModeEnabled(true);
    InstalarOperador(this);
}

OperadorTeste::~OperadorTeste()
{
    InstalarOperador(nullptr);
}

void OperadorTeste::registrar(const Mensagem &m)
{
    mensagens.append(m);
    // Appended at the same index as its message, which statusNaMensagem relies on.
    statusNasMensagens.append(progresso().status());
}

void OperadorTeste::informacao(const QString &texto)
{
    registrar({QStringLiteral("informacao"), QStringLiteral("INFORMAÇÃO"), texto});
}

bool OperadorTeste::confirmacao(const QString &texto)
{
    registrar({QStringLiteral("confirmacao"), QStringLiteral("CONFIRMAÇÃO"), texto});
    // Answers are used front first; once the script runs out, every confirmation gets No.
    return respostas.isEmpty() ? false : respostas.takeFirst();
}

void OperadorTeste::aviso(const QString &titulo, const QString &texto)
{
    registrar({QStringLiteral("aviso"), titulo, texto});
}

void OperadorTeste::mensagem(const QString &texto)
{
    registrar({QStringLiteral("mensagem"), QString(), texto});
}

void OperadorTeste::erro(const QString &texto)
{
    registrar({QStringLiteral("erro"), QString(), texto});
}

void OperadorTeste::mensagemComDetalhes(const QString &texto, const QString &detalhes)
{
    registrar({QStringLiteral("mensagem"), QString(), texto, detalhes});
}

void OperadorTeste::erroComDetalhes(const QString &texto, const QString &detalhes)
{
    registrar({QStringLiteral("erro"), QString(), texto, detalhes});
}

void OperadorTeste::relatorio(const QString &titulo, const QStringList &linhas)
{
    // The lines become one text joined by newlines. They also accumulate in linhasRelatorio across
    // reports until limpar.
    registrar({QStringLiteral("relatorio"), titulo, linhas.join('\n')});
    linhasRelatorio += linhas;
}

void OperadorTeste::processarEventos()
{
    ++eventosProcessados;
    QCoreApplication::processEvents();
}

void OperadorTeste::responder(std::initializer_list<bool> r)
{
    // Replaces any answers still left from an earlier script.
    respostas = QList<bool>(r);
}

QStringList OperadorTeste::textos() const
{
    QStringList r;
    for (const Mensagem &m : mensagens)
        r << m.texto;
    return r;
}

QString OperadorTeste::statusNaMensagem(const QString &texto) const
{
    // Searches from the end, so the latest message with that text wins.
    for (qsizetype i = mensagens.size() - 1; i >= 0; --i)
        if (mensagens[i].texto == texto)
            return statusNasMensagens[i];
    return QString();
}

void OperadorTeste::limpar()
{
    // Empties the messages, their statuses and the report lines. The scripted answers, the
    // critique lists and eventosProcessados are kept.
    mensagens.clear();
    statusNasMensagens.clear();
    linhasRelatorio.clear();
}

void OperadorTeste::exibirCriticas(const ListasCriticas &listas)
{
    registrar({QStringLiteral("criticas"), QString(), TextoDasCriticas(listas).join('\n')});
    criticasExibidas = listas;
}
