/*
 * Names payment types and writes, as SQL text, how each payment total is summed from its items and
 * how the earnings columns add up, taking bonus types, discount mark and events from the
 * RegraDosTotais constants.
 */
#include "dominio/Pagamentos.h"

QString NomeDoTipoPagamento(int codigo)
{
    // Any int is cast to the enum; a code with no enumerator matches no case and falls to the
    // generic name.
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

namespace RegraDosTotais {

namespace {

QString SomaQuando(const QString &condicao)
{
    return QStringLiteral("SUM(CASE WHEN %1 THEN VALOR ELSE 0 END)").arg(condicao);
}

QString DoTipo(int tipograt)
{
    // Example: 0 gives SUM(CASE WHEN TIPOGRAT = 0 THEN VALOR ELSE 0 END).
    return SomaQuando(QStringLiteral("TIPOGRAT = %1").arg(tipograt));
}

QString DoEvento(QLatin1StringView evento)
{
    return SomaQuando(QStringLiteral("CODEVENTO = '%1'").arg(evento));
}

} // namespace

bool ContaNosProventos(int tipograt)
{
    return tipograt == TipoGratRemuneracaoBase || tipograt == TipoGratGratificacoes ||
           tipograt == TipoGratOutrasRemuneracoes;
}

QString SqlTiposDosProventos()
{
    // Written in the order 0, 1, 99 for an IN list.
    return QStringLiteral("%1, %2, %3")
        .arg(TipoGratGratificacoes)
        .arg(TipoGratOutrasRemuneracoes)
        .arg(TipoGratRemuneracaoBase);
}

QString SqlDoTotal(const QString &coluna)
{
    if (coluna == QLatin1String("REMUNBASE"))
        return DoTipo(TipoGratRemuneracaoBase);
    if (coluna == QLatin1String("TOTGRATFUNC"))
        return DoTipo(TipoGratGratificacoes);
    if (coluna == QLatin1String("TOTOUTREMU"))
        return DoTipo(TipoGratOutrasRemuneracoes);
    if (coluna == QLatin1String("TOTDESC"))
        return SomaQuando(QStringLiteral("DESCONTO = '%1'").arg(MarcaDeDesconto));
    if (coluna == QLatin1String("CONTRIBPREV"))
        return QStringLiteral("COALESCE(NULLIF(%1, 0), %2)")
            .arg(DoEvento(EventoPrevidencia), DoEvento(EventoPrevidenciaSemK8));
    if (coluna == QLatin1String("IRRF"))
        return DoEvento(EventoIrrf);
    // An unknown column gives a null QString.
    return QString();
}

} // namespace RegraDosTotais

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
