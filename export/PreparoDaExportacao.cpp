#include "export/PreparoDaExportacao.h"

#include "common/ErroDoSistema.h"
#include "common/Falha.h"
#include "db/RegistroSql.h"
#include "resumo/Manifesto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const QString Incompleta = QStringLiteral("e-contas-incompleta-");
const QString Anterior = QStringLiteral("e-contas-anterior-");

fs::path caminho(const QString &texto)
{
    return fs::path(QFile::encodeName(texto).toStdString());
}

QString texto(const fs::path &p)
{
    return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

QString sufixoAleatorio()
{
    return QString::number(QRandomGenerator::global()->generate(), 16);
}

void sincronizar(const QString &onde)
{
    const int fd = ::open(QFile::encodeName(onde).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        FalharGravacao(onde, errno);
    const int r = ::fsync(fd);
    const int erro = errno;
    ::close(fd);
    if (r != 0 && erro != EINVAL) // some file systems cannot sync a folder
        FalharGravacao(onde, erro);
}

// Every folder under `pasta`, itself included, synced: the new names are on disk.
void sincronizarPastas(const QString &pasta)
{
    sincronizar(pasta);
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(caminho(pasta)))
        if (e.is_directory() && !e.is_symlink())
            sincronizar(texto(e.path()));
}

bool existe(const QString &p)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(p).constData(), &info) == 0;
}

void renomear(const QString &de, const QString &para)
{
    if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) != 0)
        FalharPasta(para, errno);
}

// Swaps two folders in one step; false where the file system cannot.
bool trocarNumPasso(const QString &a, const QString &b)
{
    if (FalhaInjetada(QStringLiteral("trocar-num-passo")) != 0)
        return false;
    if (::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                    RENAME_EXCHANGE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return false;
    FalharPasta(b, errno);
}

// Removes a tree without ever leaving its file system: a folder on another device (a disk mounted inside)
// and whatever it holds stay; links are removed, never followed.
void removerArvore(const fs::path &raiz, std::error_code &erro)
{
    struct stat daRaiz {};
    if (::lstat(raiz.c_str(), &daRaiz) != 0)
        return;
    if (!S_ISDIR(daRaiz.st_mode)) {
        fs::remove(raiz, erro);
        return;
    }
    std::vector<fs::path> pastas{raiz};
    std::vector<fs::path> ordem; // folders, parents first
    while (!pastas.empty()) {
        const fs::path pasta = pastas.back();
        pastas.pop_back();
        ordem.push_back(pasta);
        for (const fs::directory_entry &e : fs::directory_iterator(pasta, erro)) {
            struct stat info {};
            if (::lstat(e.path().c_str(), &info) != 0)
                continue;
            if (S_ISDIR(info.st_mode)) {
                if (info.st_dev == daRaiz.st_dev)
                    pastas.push_back(e.path());
            } else {
                fs::remove(e.path(), erro);
            }
        }
    }
    for (auto it = ordem.rbegin(); it != ordem.rend(); ++it)
        ::rmdir(it->c_str()); // a folder that still holds a mounted disk stays
}

// Whether the base folder must take the submission file by file: it holds a disk mounted inside (the swap
// would carry the mount along and the replaced folder could not be removed safely) or so many entries
// (a home folder chosen by mistake) that linking them all would cost more than the export.
bool baseGrandeOuComMontagem(const QString &base)
{
    constexpr int LimiteDeEntradas = 20000;
    struct stat daBase {};
    if (::stat(QFile::encodeName(base).constData(), &daBase) != 0)
        return false;
    int entradas = 0;
    std::error_code erro;
    for (auto it = fs::recursive_directory_iterator(caminho(base),
                                                    fs::directory_options::skip_permission_denied, erro);
         !erro && it != fs::recursive_directory_iterator(); it.increment(erro)) {
        if (++entradas > LimiteDeEntradas)
            return true;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_dev != daBase.st_dev)
            return true;
    }
    return false;
}

// What the base folder holds besides the new submission goes with it: linked where the file system can
// (the same file under two names, nothing copied), copied where it cannot. A file the new submission
// writes under the same name replaces the old one, as an export always did.
void levarOQueFica(const fs::path &origem, const fs::path &destino, const QString &ignorar)
{
    for (const fs::directory_entry &e : fs::directory_iterator(origem)) {
        const fs::path alvo = destino / e.path().filename();
        if (!ignorar.isEmpty() && texto(e.path().filename()).startsWith(ignorar))
            continue;
        std::error_code erro;
        if (e.is_symlink()) {
            if (!fs::exists(fs::symlink_status(alvo)))
                fs::copy_symlink(e.path(), alvo);
        } else if (e.is_directory()) {
            if (!fs::exists(fs::symlink_status(alvo)))
                fs::create_directory(alvo, e.path());
            if (fs::is_directory(fs::symlink_status(alvo)))
                levarOQueFica(e.path(), alvo, {});
        } else if (e.is_regular_file() && !fs::exists(fs::symlink_status(alvo))) {
            fs::create_hard_link(e.path(), alvo, erro);
            if (erro) {
                fs::copy_file(e.path(), alvo);
                sincronizar(texto(alvo));
            }
        }
    }
}

} // namespace

PreparoDaExportacao::PreparoDaExportacao(const QString &base)
{
    m_base = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    for (QString acima = m_base; !existe(acima) && acima != QFileInfo(acima).path();
         acima = QFileInfo(acima).path())
        m_criadaAcima = acima;
    std::error_code erro;
    fs::create_directories(caminho(m_base), erro);
    if (erro)
        FalharPasta(m_base, erro.value());
    // A base that is a link to a folder: the folder it points to is the one replaced, the link stays.
    if (QFileInfo(m_base).isSymLink())
        m_base = QFileInfo(m_base).canonicalFilePath();
    const QFileInfo info(m_base);
    m_nome = info.fileName();
    const QString pai = info.path();
    // Beside the base when its parent can be written and is on the same file system (not a mount point),
    // and the base holds no disk mounted inside nor a whole home's worth of files.
    struct stat daBase {
    }, doPai{};
    m_porArquivo = m_nome.isEmpty() || ::access(QFile::encodeName(pai).constData(), W_OK) != 0 ||
                   ::stat(QFile::encodeName(m_base).constData(), &daBase) != 0 ||
                   ::stat(QFile::encodeName(pai).constData(), &doPai) != 0 || daBase.st_dev != doPai.st_dev ||
                   baseGrandeOuComMontagem(m_base);
    m_vizinhos = m_porArquivo ? m_base : pai;
    const QString prefixo =
        m_porArquivo ? QStringLiteral("/.") : QStringLiteral("/.") + m_nome + QLatin1Char('.');
    m_caminhoTrava = m_vizinhos + prefixo + QStringLiteral("e-contas-trava");
    travar();
    try {
        recuperarDeixados();
        criarPreparo();
    } catch (...) {
        destravar();
        throw;
    }
}

void PreparoDaExportacao::destravar() noexcept
{
    if (m_trava < 0)
        return;
    ::unlink(QFile::encodeName(m_caminhoTrava).constData());
    ::close(m_trava);
    m_trava = -1;
}

// The lock file is removed when the export ends; an export that took the lock of a file removed meanwhile
// takes it again on the new one.
void PreparoDaExportacao::travar()
{
    const QByteArray nome = QFile::encodeName(m_caminhoTrava);
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        m_trava = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_trava < 0)
            FalharPasta(m_base, errno);
        if (::flock(m_trava, LOCK_EX | LOCK_NB) != 0) {
            ::close(m_trava);
            m_trava = -1;
            throw Falha(
                QStringLiteral("Outra exportação está gravando na pasta %1. Aguarde que ela termine e "
                               "exporte de novo.")
                    .arg(QDir::toNativeSeparators(m_base)));
        }
        struct stat travado {
        }, noCaminho{};
        if (::fstat(m_trava, &travado) == 0 && ::stat(nome.constData(), &noCaminho) == 0 &&
            travado.st_ino == noCaminho.st_ino && travado.st_dev == noCaminho.st_dev)
            return;
        ::close(m_trava);
        m_trava = -1;
    }
    FalharPasta(m_base, EAGAIN);
}

PreparoDaExportacao::~PreparoDaExportacao()
{
    std::error_code erro;
    if (m_publicado && !m_concluido)
        desfazerPublicacao();
    else if (!m_publicado)
        removerArvore(caminho(m_preparo), erro);
    destravar();
    if (!m_publicado)
        removerPastasCriadas();
}

// An export that failed into a new folder leaves no folder behind: the ones it created go while empty.
void PreparoDaExportacao::removerPastasCriadas() noexcept
{
    if (m_criadaAcima.isEmpty())
        return;
    for (QString pasta = m_base;; pasta = QFileInfo(pasta).path()) {
        if (::rmdir(QFile::encodeName(pasta).constData()) != 0 || pasta == m_criadaAcima)
            return;
    }
}

QString PreparoDaExportacao::noDestino(const QString &textoDoPreparo) const
{
    return QString(textoDoPreparo).replace(m_preparo, m_base);
}

// What a killed export left beside the base: a prepared folder is removed; a replaced one is removed,
// or put back when the base folder is missing (killed between the two renames of the slow swap).
void PreparoDaExportacao::recuperarDeixados()
{
    const QString prefixo =
        m_porArquivo ? QStringLiteral(".") : QStringLiteral(".") + m_nome + QLatin1Char('.');
    const QStringList deixados =
        QDir(m_vizinhos)
            .entryList({prefixo + Incompleta + QLatin1Char('*'), prefixo + Anterior + QLatin1Char('*')},
                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &nome : deixados) {
        const QString deixado = m_vizinhos + QLatin1Char('/') + nome;
        if (nome.startsWith(prefixo + Anterior) && !m_porArquivo && !existe(m_base)) {
            renomear(deixado, m_base);
            continue;
        }
        std::error_code erro;
        removerArvore(caminho(deixado), erro);
        if (erro)
            FalharPasta(deixado, erro.value());
        RegistrarDesvio(
            lcEcontasExportacao(),
            QStringLiteral("Removida a pasta deixada por uma exportação interrompida: %1").arg(deixado));
    }
}

void PreparoDaExportacao::criarPreparo()
{
    const QString prefixo =
        m_porArquivo ? QStringLiteral("/.") : QStringLiteral("/.") + m_nome + QLatin1Char('.');
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = m_vizinhos + prefixo + Incompleta + sufixoAleatorio();
        if (::mkdir(QFile::encodeName(nome).constData(), 0777) == 0) {
            m_preparo = nome;
            struct stat daBase {};
            if (::stat(QFile::encodeName(m_base).constData(), &daBase) == 0 && !m_porArquivo)
                ::chmod(QFile::encodeName(nome).constData(), daBase.st_mode & 07777);
            return;
        }
        if (errno != EEXIST)
            FalharPasta(nome, errno);
    }
    FalharPasta(m_base, EEXIST);
}

void PreparoDaExportacao::publicar()
{
    if (const int injetada = FalhaInjetada(QStringLiteral("publicar")))
        FalharPasta(m_base, injetada);
    if (m_porArquivo) {
        publicarPorArquivo();
        return;
    }
    try {
        levarOQueFica(caminho(m_base), caminho(m_preparo), {});
    } catch (const fs::filesystem_error &e) {
        FalharGravacao(noDestino(texto(e.path2().empty() ? e.path1() : e.path2())), e.code().value());
    }
    sincronizarPastas(m_preparo);
    trocarPastas();
    m_publicado = true;
    sincronizar(m_vizinhos);
}

void PreparoDaExportacao::trocarPastas()
{
    m_anterior = m_vizinhos + QStringLiteral("/.") + m_nome + QLatin1Char('.') + Anterior + sufixoAleatorio();
    if (trocarNumPasso(m_preparo, m_base)) {
        // The prepared folder's name now holds the replaced content.
        renomear(m_preparo, m_anterior);
        return;
    }
    renomear(m_base, m_anterior);
    FalhaInjetada(QStringLiteral("entre-as-renomeacoes"));
    try {
        renomear(m_preparo, m_base);
    } catch (const Falha &) {
        renomear(m_anterior, m_base);
        throw;
    }
}

// Inside the base: every file of the new submission renamed over its old one, the manifest last.
void PreparoDaExportacao::publicarPorArquivo()
{
    const QString manifesto = m_base + QLatin1Char('/') + NomeManifesto;
    const bool temManifesto = existe(m_preparo + QLatin1Char('/') + NomeManifesto);
    if (temManifesto && existe(manifesto) && ::unlink(QFile::encodeName(manifesto).constData()) != 0)
        FalharGravacao(manifesto, errno);
    for (const QString &relativo : ArquivosDaPasta(m_preparo)) {
        if (relativo == NomeManifesto)
            continue;
        const QString destino = m_base + QLatin1Char('/') + relativo;
        std::error_code erro;
        fs::create_directories(caminho(QFileInfo(destino).path()), erro);
        if (erro)
            FalharPasta(QFileInfo(destino).path(), erro.value());
        renomear(m_preparo + QLatin1Char('/') + relativo, destino);
    }
    sincronizarPastas(m_base);
    if (temManifesto) {
        renomear(m_preparo + QLatin1Char('/') + NomeManifesto, manifesto);
        sincronizar(m_base);
    }
    m_publicado = true;
    m_concluido = true; // nothing to put back: the old files were replaced one by one
    std::error_code erro;
    removerArvore(caminho(m_preparo), erro);
}

void PreparoDaExportacao::concluir()
{
    m_concluido = true;
    if (m_anterior.isEmpty())
        return;
    std::error_code erro;
    removerArvore(caminho(m_anterior), erro);
    if (erro)
        RegistrarDesvio(lcEcontasExportacao(), QStringLiteral("Não foi possível remover %1: %2")
                                                   .arg(m_anterior, QString::fromLocal8Bit(erro.message())));
}

void PreparoDaExportacao::desfazerPublicacao() noexcept
{
    try {
        const QString nova =
            m_vizinhos + QStringLiteral("/.") + m_nome + QLatin1Char('.') + Incompleta + sufixoAleatorio();
        if (!trocarNumPasso(m_anterior, m_base)) {
            renomear(m_base, nova);
            renomear(m_anterior, m_base);
        } else {
            renomear(m_anterior, nova);
        }
        std::error_code erro;
        removerArvore(caminho(nova), erro);
    } catch (const Falha &f) {
        RegistrarDesvio(lcEcontasExportacao(),
                        QStringLiteral("A exportação anterior não voltou ao lugar: %1").arg(f.mensagem()));
    }
}
