/*
 * Writes a file so the destination only ever holds complete contents. The steps are: create a
 * hidden temporary with O_EXCL beside the destination, write every byte, fsync and close it, then
 * rename it over the destination. Any failure once the temporary exists removes it and rethrows.
 * Descritor closes the descriptor when an exception leaves the function, unless fechar already
 * closed it.
 */
#include "resumo/GravacaoArquivo.h"

#include "common/ErroDoSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A file descriptor closed on every way out.
class Descritor {
public:
    explicit Descritor(int fd) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    int fd() const { return m_fd; }
    int fechar()
    {
        // m_fd becomes -1 even when close fails, so the destructor never closes the same number a
        // second time.
        const int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

// A name of its own in the destination's folder, created empty (with the usual permissions).
int criarTemporario(const QString &destino, QByteArray &temporario)
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QFileInfo onde(destino);
        temporario = QFile::encodeName(onde.path() + QStringLiteral("/.") + onde.fileName()) + ".parcial-" +
                     QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // O_EXCL never opens an existing file, and the 0666 mode is narrowed by the process umask.
        const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void gravarTudo(int fd, const QByteArray &conteudo, const QString &destino)
{
    const char *dados = conteudo.constData();
    qsizetype resta = conteudo.size();
    while (resta > 0) {
        // write may take only part of the data, so the loop advances by what it wrote. EINTR is
        // retried, and a write of zero bytes is reported as ENOSPC.
        const ssize_t gravados = ::write(fd, dados, size_t(resta));
        if (gravados < 0 && errno == EINTR)
            continue;
        if (gravados <= 0)
            FalharGravacao(destino, gravados < 0 ? errno : ENOSPC);
        dados += gravados;
        resta -= gravados;
    }
}

} // namespace

void GravarArquivoInteiro(const QString &destino, const QByteArray &conteudo)
{
    QByteArray temporario;
    Descritor arquivo(criarTemporario(destino, temporario));
    // errno here is the one left by the last open attempt.
    if (arquivo.fd() < 0)
        FalharGravacao(destino, errno);
    try {
        gravarTudo(arquivo.fd(), conteudo, destino);
        const int injetada = FalhaInjetada(QStringLiteral("gravar:") + QFileInfo(destino).fileName());
        if (injetada != 0)
            FalharGravacao(destino, injetada);
        // The sync and the checked close both come before the rename, so the new name only ever
        // points at data already on disk.
        if (::fsync(arquivo.fd()) != 0 || arquivo.fechar() != 0)
            FalharGravacao(destino, errno);
        if (std::rename(temporario.constData(), QFile::encodeName(destino).constData()) != 0)
            FalharGravacao(destino, errno);
    } catch (...) {
        ::unlink(temporario.constData());
        throw;
    }
}
