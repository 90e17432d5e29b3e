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
    default:
        return QStringLiteral("Não foi possível gravar o arquivo %1 (erro %2 do sistema; veja os detalhes).")
            .arg(arquivo)
            .arg(erro);
    }
}

void FalharGravacao(const QString &arquivo, int erro)
{
    FalhaDeGravacao falha(TextoDaFalhaDeGravacao(arquivo, erro));
    falha.comDetalhes(textoDoSistema(erro));
    throw falha;
}

void FalharPasta(const QString &pasta, int erro)
{
    QString texto;
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
        texto = QStringLiteral("Não há espaço no disco para criar a pasta %1.").arg(pasta);
        break;
    case EACCES:
    case EPERM:
        texto =
            QStringLiteral("Sem permissão para criar ou trocar a pasta %1. Escolha uma pasta em que o seu "
                           "usuário possa gravar.")
                .arg(pasta);
        break;
    case EROFS:
        texto = QStringLiteral("O disco da pasta %1 só permite leitura. Escolha outra pasta.").arg(pasta);
        break;
    case ENOTDIR:
    case EEXIST:
        texto =
            QStringLiteral("Não foi possível criar a pasta %1: no caminho há um arquivo com o nome de uma "
                           "pasta.")
                .arg(pasta);
        break;
    case EIO:
        texto =
            QStringLiteral("O disco falhou ao gravar na pasta %1. Verifique o disco ou escolha outra pasta.")
                .arg(pasta);
        break;
    default:
        texto = QStringLiteral("Não foi possível gravar na pasta %1 (erro %2 do sistema; veja os detalhes).")
                    .arg(pasta)
                    .arg(erro);
    }
    FalhaDeGravacao falha(texto);
    falha.comDetalhes(textoDoSistema(erro));
    throw falha;
}

int FalhaInjetada(const QString &ponto)
{
    const QByteArray pedidos = qgetenv("ECONTAS_FALHA_INJETADA");
    for (const QByteArray &pedido : pedidos.split(';')) {
        const int igual = int(pedido.lastIndexOf('='));
        if (igual < 0 || QString::fromUtf8(pedido.left(igual)) != ponto)
            continue;
        const QByteArray erro = pedido.mid(igual + 1);
        if (erro == "SIGKILL")
            std::raise(SIGKILL);
        return erroDeNome(erro);
    }
    return 0;
}
