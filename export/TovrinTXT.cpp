#include "export/TovrinTXT.h"

#include "common/ErroDoSistema.h"
#include "common/Falha.h"
#include "common/Windows1252.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace {
const QByteArray FimDeLinha("\r\n");
// The lines wait in memory up to this size, then go to the file in one write.
constexpr qsizetype TamanhoDoBloco = 1 << 20;
} // namespace

void TTovrinTXT::falhaDeArquivo(const QString &acao) const
{
    throw Falha(QStringLiteral("Erro de entrada/saída ao %1 o arquivo %2: %3")
                    .arg(acao, Arquivo.fileName(), Arquivo.errorString()));
}

void TTovrinTXT::ResetFile(const QString &CAMINHO)
{
    if (Arquivo.isOpen())
        Arquivo.close();
    Arquivo.setFileName(CAMINHO);
    // Unbuffered: the lines are gathered here, and a failed write leaves the system's error number.
    if (!Arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        FalharGravacao(CAMINHO, errno);
    m_pendente.clear();
    Colunas = 0;
    Linhas = 0;
    StrLinha.clear();
}

void TTovrinTXT::WriteFile(const QString &)
{
    if (!Arquivo.isOpen())
        return;
    if (!Arquivo.openMode().testFlag(QIODevice::WriteOnly)) {
        Arquivo.close();
        return;
    }
    descarregar();
    // On disk before the file counts as written: a power cut after the export must not leave it empty.
    const int injetada = FalhaInjetada(QStringLiteral("gravar:") + QFileInfo(Arquivo.fileName()).fileName());
    if (injetada != 0 || ::fsync(Arquivo.handle()) != 0)
        FalharGravacao(Arquivo.fileName(), injetada != 0 ? injetada : errno);
    Arquivo.close();
}

void TTovrinTXT::descarregar()
{
    const char *dados = m_pendente.constData();
    qsizetype resta = m_pendente.size();
    while (resta > 0) {
        const ssize_t gravados = ::write(Arquivo.handle(), dados, size_t(resta));
        if (gravados < 0 && errno == EINTR)
            continue;
        if (gravados <= 0)
            FalharGravacao(Arquivo.fileName(), gravados < 0 ? errno : ENOSPC);
        dados += gravados;
        resta -= gravados;
    }
    m_pendente.clear();
}

bool TTovrinTXT::cabe(int P, qsizetype largura) const
{
    return P >= 1 && P + largura - 1 <= StrLinha.size();
}

void TTovrinTXT::copiar(const QString &campo, int P)
{
    StrLinha.replace(P - 1, campo.size(), campo);
}

// The fields below are written straight into the line: an export writes millions of them.
QChar *TTovrinTXT::campo(int P)
{
    return StrLinha.data() + (P - 1);
}

// The number's characters right-aligned with leading zeros; a longer one keeps its last T characters.
void TTovrinTXT::AddNum(qint64 N, int P, int T)
{
    if (T < 0 || !cabe(P, T))
        return;
    char texto[24];
    const qsizetype tamanho = std::to_chars(texto, texto + sizeof texto, N).ptr - texto;
    const qsizetype zeros = T > tamanho ? T - tamanho : 0;
    QChar *destino = std::fill_n(campo(P), zeros, QLatin1Char('0'));
    for (const char *c = texto + tamanho - (T - zeros); c < texto + tamanho; ++c)
        *destino++ = QLatin1Char(*c);
}

// The first T characters of S, blanks after them up to T.
void TTovrinTXT::AddStrLeft(const QString &S, int P, int T)
{
    if (T < 0 || !cabe(P, T))
        return;
    const qsizetype n = qMin<qsizetype>(S.size(), T);
    std::fill_n(std::copy_n(S.constData(), n, campo(P)), T - n, QLatin1Char(' '));
}

// The last T characters of S, blanks before them up to T.
void TTovrinTXT::AddStrRight(const QString &S, int P, int T)
{
    if (T < 0 || !cabe(P, T))
        return;
    const qsizetype n = qMin<qsizetype>(S.size(), T);
    std::copy_n(S.constData() + S.size() - n, n, std::fill_n(campo(P), T - n, QLatin1Char(' ')));
}

void TTovrinTXT::AddDate(const QString &S, const QString &F, int P)
{
    QString texto;
    if (F.isEmpty() || F == QLatin1String("DMA"))
        texto = S;
    else if (F == QLatin1String("AMD"))
        texto = S.mid(4, 4) + S.mid(2, 2) + S.mid(0, 2);
    else if (F == QLatin1String("D"))
        texto = S.mid(0, 2);
    else if (F == QLatin1String("M"))
        texto = S.mid(2, 2);
    else if (F == QLatin1String("A"))
        texto = S.mid(4, 4);
    else
        return;
    if (!cabe(P, texto.size()))
        return;
    copiar(texto, P);
}

void TTovrinTXT::WriteLine(int)
{
    m_pendente += ParaWindows1252(StrLinha);
    m_pendente += FimDeLinha;
    if (m_pendente.size() >= TamanhoDoBloco)
        descarregar();
    ++Linhas;
}

QString TTovrinTXT::CopyLine(int arg_pos, int arg_size) const
{
    const int tamanho = arg_size == 0 ? int(StrLinha.size()) : arg_size;
    return StrLinha.mid(arg_pos - 1, tamanho);
}

void TTovrinTXT::ReadFile(const QString &ARQ)
{
    if (Arquivo.isOpen())
        Arquivo.close();
    Arquivo.setFileName(ARQ);
    if (!Arquivo.open(QIODevice::ReadOnly))
        falhaDeArquivo(QStringLiteral("abrir"));
    StrLinha.clear();
}

void TTovrinTXT::ReadLine(int)
{
    QByteArray bytes = Arquivo.readLine();
    if (Arquivo.error() != QFileDevice::NoError)
        falhaDeArquivo(QStringLiteral("ler"));
    m_crlf = bytes.endsWith(FimDeLinha);
    if (m_crlf)
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    StrLinha = DeWindows1252(bytes);
}

bool TTovrinTXT::EndOfFile() const
{
    return !Arquivo.isOpen() || Arquivo.atEnd();
}
