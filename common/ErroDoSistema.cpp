/*
 * Turns the errno of a failed write into a message for the operator and throws it as
 * FalhaDeGravacao, with the system's strerror text as its details. FalharGravacao writes the
 * message for a file and FalharPasta writes it for a folder. FalhaInjetada reads
 * ECONTAS_FALHA_INJETADA, so a named point can act as if it failed with a chosen errno or can end
 * the process.
 */
#include "common/ErroDoSistema.h"

#include <QByteArray>
#include <QHash>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

QString textoDoSistema(int erro)
{
    return QString::fromLocal8Bit(std::strerror(erro));
}

int erroDeNome(const QByteArray &nome)
{
    static const QHash<QByteArray, int> nomes = {{"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EIO", EIO},
                                                 {"EROFS", EROFS},   {"EDQUOT", EDQUOT}, {"ENOENT", ENOENT}};
    bool numero = false;
    const int valor = nome.toInt(&numero);
    // A numeric text is used as it is and a listed name maps to its errno. Any other name falls
    // back to EIO: "28" gives 28, "EROFS" gives EROFS, and "XYZ" gives EIO.
    return numero ? valor : nomes.value(nome, EIO);
}

} // namespace

QString TextoDaFalhaDeGravacao(const QString &arquivo, int erro)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral(
                   "Não há espaço no disco para gravar o arquivo %1. Libere espaço ou escolha outra "
                   "pasta e exporte de novo.")
            .arg(arquivo);
    case EACCES:
    case EPERM:
        return QStringLiteral(
                   "Sem permissão para gravar o arquivo %1. Escolha uma pasta em que o seu usuário "
                   "possa gravar.")
            .arg(arquivo);
    case EROFS:
        return QStringLiteral("O disco do arquivo %1 só permite leitura. Escolha outra pasta.").arg(arquivo);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("A pasta do arquivo %1 não existe mais.").arg(arquivo);
    case EIO:
        return QStringLiteral("O disco falhou ao gravar o arquivo %1. Verifique o disco ou escolha outra "
                              "pasta.")
            .arg(arquivo);
    // Codes with no specific advice show their raw number, and the strerror text goes in the
    // details.
    default:
        return QStringLiteral("Não foi possível gravar o arquivo %1 (erro %2 do sistema; veja os detalhes).")
            .arg(arquivo)
            .arg(erro);
    }
}

namespace {

QString textoDaFalhaDePasta(const QString &pasta, int erro)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Não há espaço no disco para criar a pasta %1.").arg(pasta);
    case EACCES:
    case EPERM:
        return QStringLiteral("Sem permissão para criar ou trocar a pasta %1. Escolha uma pasta em que o seu "
                              "usuário possa gravar.")
            .arg(pasta);
    case EROFS:
        return QStringLiteral("O disco da pasta %1 só permite leitura. Escolha outra pasta.").arg(pasta);
    case ENOTDIR:
    // Both codes here mean that some part of the path is a file where a folder is expected.
    case EEXIST:
        return QStringLiteral("Não foi possível criar a pasta %1: no caminho há um arquivo com o nome de uma "
                              "pasta.")
            .arg(pasta);
    case EIO:
        return QStringLiteral(
                   "O disco falhou ao gravar na pasta %1. Verifique o disco ou escolha outra pasta.")
            .arg(pasta);
    default:
        return QStringLiteral("Não foi possível gravar na pasta %1 (erro %2 do sistema; veja os detalhes).")
            .arg(pasta)
            .arg(erro);
    }
}

[[noreturn]] void lancar(const QString &texto, int erro)
{
    FalhaDeGravacao falha(texto);
    // The system text is converted with the local 8-bit encoding, because strerror follows the
    // process locale.
    falha.comDetalhes(textoDoSistema(erro));
    throw falha;
}

} // namespace

void FalharGravacao(const QString &arquivo, int erro)
{
    lancar(TextoDaFalhaDeGravacao(arquivo, erro), erro);
}

void FalharPasta(const QString &pasta, int erro)
{
    lancar(textoDaFalhaDePasta(pasta, erro), erro);
}

int FalhaInjetada(const QString &ponto)
{
    // The variable holds entries separated by ';', each in the form point=error, for example
    // "gravar=ENOSPC;pasta=13".
    const QByteArray pedidos = qgetenv("ECONTAS_FALHA_INJETADA");
    for (const QByteArray &pedido : pedidos.split(';')) {
        // The split is at the last '=', so a point name that contains '=' still matches. Entries
        // without '=' are skipped.
        const int igual = int(pedido.lastIndexOf('='));
        if (igual < 0 || QString::fromUtf8(pedido.left(igual)) != ponto)
            continue;
        const QByteArray erro = pedido.mid(igual + 1);
        // SIGKILL cannot be caught, so the process ends at this point without cleanup.
        if (erro == "SIGKILL")
            std::raise(SIGKILL);
        return erroDeNome(erro);
    }
    // The first matching entry wins. A result of 0 means no failure was requested for this point.
    return 0;
}
