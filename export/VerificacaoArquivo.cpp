/*
 * Checks a written submission file against the record table. VerificarArquivoEcontas reads the
 * file line by line through TTovrinTXT and hands each line, with its number and CR LF flag, to a
 * Verificacao; after the last line it lets the Verificacao check the trailer and the line count.
 * Verificacao keeps the current line number, the last known record, whether the trailer was seen
 * and the record open at each depth. It gathers one ProblemaArquivo per problem instead of
 * stopping at the first, and DescreverProblemas turns that list into printable lines.
 */
#include "export/VerificacaoArquivo.h"

#include "common/Falha.h"
#include "export/TiposRegistro.h"
#include "export/TovrinTXT.h"

#include <cstdio>

namespace {

bool doTipo(const TipoRegistro &tipo, const char *codigo)
{
    return qstrcmp(tipo.tipo, codigo) == 0;
}

// Every line of a file is checked where it lies in the line read, without copying its parts: a large
// municipality's file has hundreds of thousands of lines. Texts are built only for a problem.
class Verificacao {
public:
    void linha(int numero, const QString &texto, bool crlf)
    {
        m_numero = numero;
        const QStringView codigo = QStringView(texto).left(3);
        if (!crlf)
            problema(QStringLiteral("a linha não termina com CR LF"));
        const TipoRegistro *tipo = TipoDoRegistro(codigo);
        // An unknown code is not checked further and does not become m_ultimo, so the trailer
        // check in fim looks at the last known record.
        if (!tipo) {
            problema(QStringLiteral("tipo de registro desconhecido: \"%1\"").arg(codigo));
            return;
        }
        verificarLargura(*tipo, texto);
        verificarSequencia(texto);
        verificarPosicao(*tipo);
        m_ultimo = tipo;
    }

    void fim(int linhas, const QString &ultimaLinha)
    {
        if (linhas == 0) {
            m_problemas << ProblemaArquivo{0, QStringLiteral("o arquivo está vazio")};
            return;
        }
        m_numero = linhas;
        if (!m_ultimo || !doTipo(*m_ultimo, "999")) {
            problema(QStringLiteral("o arquivo não termina com o registro 999"));
            return;
        }
        bool ok = false;
        // Columns 4-13 of the last line hold the count: "9990000000012*" reads 12, which must
        // equal the lines counted. A count that is not a number is not reported here.
        const int informadas = ultimaLinha.mid(3, 10).toInt(&ok);
        if (ok && informadas != linhas)
            problema(QStringLiteral("o registro 999 informa %1 linhas; o arquivo tem %2")
                         .arg(informadas)
                         .arg(linhas));
    }

    QList<ProblemaArquivo> problemas() const { return m_problemas; }

private:
    void problema(const QString &texto) { m_problemas << ProblemaArquivo{m_numero, texto}; }

    void verificarLargura(const TipoRegistro &tipo, const QString &texto)
    {
        if (texto.size() != tipo.largura)
            problema(QStringLiteral("registro %1 com %2 colunas; o registro tem %3")
                         .arg(QLatin1String(tipo.tipo))
                         .arg(texto.size())
                         .arg(tipo.largura));
        if (!texto.endsWith(QLatin1Char('*')))
            problema(QStringLiteral("registro %1 sem \"*\" na última coluna").arg(QLatin1String(tipo.tipo)));
    }

    void verificarSequencia(const QString &texto)
    {
        const QStringView sequencia = QStringView(texto).mid(3, 10);
        char esperada[16];
        std::snprintf(esperada, sizeof esperada, "%010d", m_numero);
        if (sequencia != QLatin1String(esperada))
            problema(QStringLiteral("número de sequência \"%1\"; esperado %2")
                         .arg(sequencia.toString(), QLatin1String(esperada)));
    }

    // Where a record may stand: the header only first, the trailer only once, after it nothing; every
    // other record under the nearest open record of its parent's type.
    void verificarPosicao(const TipoRegistro &tipo)
    {
        const QLatin1String codigo(tipo.tipo);
        if (m_fechado) {
            problema(QStringLiteral("registro %1 depois do registro 999").arg(codigo));
            return;
        }
        if (doTipo(tipo, "000")) {
            if (m_numero != 1)
                problema(QStringLiteral("registro 000 fora da primeira linha"));
        } else if (m_numero == 1) {
            problema(QStringLiteral("o arquivo não começa com o registro 000"));
        }
        if (doTipo(tipo, "999")) {
            m_fechado = true;
            return;
        }
        // 010 is the only depth-1 type, and depth 1 is cleared only by a 000, so any 010 after the
        // first is reported.
        if (doTipo(tipo, "010") && m_abertos[1] && doTipo(*m_abertos[1], "010"))
            problema(QStringLiteral("segundo registro 010 no mesmo arquivo"));
        // The parent must be the record open one depth up. A 041 (depth 4) looks at depth 3, so a
        // 041 right after a 030 is reported, even though 030 and 040 share that depth.
        const TipoRegistro *aberto = m_abertos[size_t(tipo.nivel - 1)];
        if (*tipo.pai && (!aberto || !doTipo(*aberto, tipo.pai)))
            problema(
                QStringLiteral("registro %1 fora de um registro %2").arg(codigo, QLatin1String(tipo.pai)));
        // Opening a record closes everything deeper, so a 043 right after a new 040 finds no 041
        // above it.
        m_abertos[size_t(tipo.nivel)] = &tipo;
        for (size_t n = size_t(tipo.nivel) + 1; n < m_abertos.size(); ++n)
            m_abertos[n] = nullptr;
    }

    int m_numero = 0;
    const TipoRegistro *m_ultimo = nullptr; // the last record of a known type
    bool m_fechado = false;
    std::array<const TipoRegistro *, 6> m_abertos{}; // the record open at each depth
    QList<ProblemaArquivo> m_problemas;
};

} // namespace

QList<ProblemaArquivo> VerificarArquivoEcontas(const QString &caminho)
{
    Verificacao verificacao;
    TTovrinTXT leitor;
    try {
        leitor.ReadFile(caminho);
        int linhas = 0;
        while (!leitor.EndOfFile()) {
            leitor.ReadLine(0);
            verificacao.linha(++linhas, leitor.CopyLine(1, 0), leitor.TerminouComCRLF());
        }
        verificacao.fim(linhas, leitor.CopyLine(1, 0));
        // The reader was opened read-only, so WriteFile only closes it.
        leitor.WriteFile();
    } catch (const Falha &f) {
        return {ProblemaArquivo{0, f.mensagem()}};
    }
    return verificacao.problemas();
}

QStringList DescreverProblemas(const QString &arquivo, const QList<ProblemaArquivo> &problemas)
{
    QStringList linhas;
    for (const ProblemaArquivo &p : problemas)
        linhas << (p.linha > 0 ? QStringLiteral("%1: linha %2: %3").arg(arquivo).arg(p.linha).arg(p.texto)
                               : QStringLiteral("%1: %2").arg(arquivo, p.texto));
    return linhas;
}
