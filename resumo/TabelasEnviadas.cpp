#include "resumo/TabelasEnviadas.h"

#include "common/uUtil.h"
#include "db/RowSet.h"

bool AgrupaComoOBanco(const RowSet &tabela, const QStringList &colunas)
{
    for (const QString &nome : colunas) {
        const int c = tabela.indiceCampoObrigatorio(nome);
        if (tabela.tipoCampo(c).id() != QMetaType::QString)
            return false;
        for (int l = 0; l < tabela.quantidadeLinhas(); ++l) {
            // Texts repeated down a column are one kept cell: each is looked at once per run.
            if (l > 0 && tabela.mesmaCelula(l - 1, l, c))
                continue;
            const QVariant valor = tabela.valorEm(l, c);
            if (valor.isNull() || !SoDigitosEMaiusculas(valor.toString()))
                return false;
        }
    }
    return true;
}
