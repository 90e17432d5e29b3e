#include "dominio/Pagamentos.h"

QString NomeDoTipoPagamento(int codigo)
{
    switch (TipoPagamento(codigo)) {
    case TipoPagamento::Mensal:
        return QStringLiteral("mensal");
    case TipoPagamento::DecimoTerceiroAdiantamento:
        return QStringLiteral("13º adiantamento");
    case TipoPagamento::DecimoTerceiroFinal:
        return QStringLiteral("13º final");
    }
    return QStringLiteral("tipo %1").arg(codigo);
}

const QStringList &ColunasDosProventos()
{
    static const QStringList colunas = {QStringLiteral("REMUNBASE"), QStringLiteral("TOTGRATFUNC"),
                                        QStringLiteral("TOTOUTREMU")};
    return colunas;
}

QString SqlProventos(const QString &forma)
{
    QStringList partes;
    for (const QString &coluna : ColunasDosProventos())
        partes << forma.arg(coluna);
    return partes.join(QStringLiteral(" + "));
}
