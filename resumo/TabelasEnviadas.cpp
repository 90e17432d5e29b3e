#include "resumo/TabelasEnviadas.h"

#include "common/uUtil.h"
#include "db/OrdemDoBanco.h"
#include "db/RowSet.h"
#include "econtas/TabelasTrabalho.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Texts of letters and digits that group and order alike under every collation: no two the same
// without accents and case, and the same order with and without them.
bool MesmosGruposEmTodaColacao(QStringList textos)
{
    QHash<QString, QString> porLeituraSolta;
    for (const QString &texto : std::as_const(textos)) {
        const QString solta = TextoSemCaixaNemAcento(texto);
        const auto achado = porLeituraSolta.constFind(solta);
        if (achado != porLeituraSolta.constEnd() && *achado != texto)
            return false;
        porLeituraSolta.insert(solta, texto);
    }
    std::sort(textos.begin(), textos.end());
    textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
    for (qsizetype i = 1; i < textos.size(); ++i)
        if (TextoSemCaixaNemAcento(textos[i - 1]).compare(TextoSemCaixaNemAcento(textos[i])) >= 0)
            return false;
    return true;
}

} // namespace

bool AgrupaComoOBanco(const RowSet &tabela, const QStringList &colunas)
{
    for (const QString &nome : colunas) {
        const int c = tabela.indiceCampoObrigatorio(nome);
        if (tabela.tipoCampo(c).id() != QMetaType::QString)
            return false;
        QSet<QString> textos;
        bool comLetrasSoltas = false;
        for (int l = 0; l < tabela.quantidadeLinhas(); ++l) {
            // Texts repeated down a column are one kept cell: each is looked at once per run.
            if (l > 0 && tabela.mesmaCelula(l - 1, l, c))
                continue;
            const QVariant valor = tabela.valorEm(l, c);
            if (valor.isNull())
                return false;
            const QString texto = valor.toString();
            textos.insert(texto);
            if (SoDigitosEMaiusculas(texto))
                continue;
            if (!SoLetrasEDigitos(texto))
                return false;
            comLetrasSoltas = true;
        }
        // Only texts with lower-case or accented letters can group or order otherwise; they are
        // compared with the plain ones too.
        if (comLetrasSoltas && !MesmosGruposEmTodaColacao(textos.values()))
            return false;
    }
    return true;
}

TabelasDaCompetencia LerTabelasDaCompetencia(const QString &competencia, bool comItens)
{
    const auto ler = [&competencia](const TabelaTrabalho &tabela) {
        return RowSet::abrir(tabela.sqlDaCompetencia(), {competencia});
    };
    using namespace TabelasTrabalho;
    TabelasDaCompetencia t;
    t.t040 = ler(Econtas040());
    // A month without staff has nothing to be compared by; without an index each table read is a pass
    // over every month the table keeps.
    if (!comItens && t.t040.quantidadeLinhas() == 0)
        return t;
    t.t010 = ler(Econtas010());
    t.t020 = ler(Econtas020());
    t.t030 = ler(Econtas030());
    t.t041 = ler(Econtas041());
    if (comItens) {
        t.t042 = ler(Econtas042());
        t.t043 = ler(Econtas043());
    }
    return t;
}
