/*
 * Writes the summary as a CSV file and provides the quoting and line joining that the other CSV
 * files use too. Each unit's line and the total line go through one formatter, so every line has
 * the header's columns: UG, UO and description, the record counts, staff and payments, six
 * amounts, and the per-diem count and value.
 */
#include "resumo/CsvResumo.h"

#include "resumo/FormatoValores.h"
#include "resumo/ResumoCompetencia.h"

QString CampoCsv(const QString &texto)
{
    // A field is quoted only when it needs it, and inner quotes are doubled: a"b becomes "a""b",
    // and x;y becomes "x;y".
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) &&
        !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QByteArray ArquivoCsv(const QStringList &linhas)
{
    // Every line ends with CR LF, the last one too; an empty list gives the leading bytes followed
    // by one CR LF.
    return QByteArray("\xEF\xBB\xBF") +
           (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

namespace {

QString linha(const QString &ug, const QString &uo, const QString &descricao, const TotaisResumo &t)
{
    QStringList campos = {CampoCsv(ug), CampoCsv(uo), CampoCsv(descricao)};
    // The seven "Registros" columns of the header come from t.registros in its own order.
    for (qint64 n : t.registros)
        campos << QString::number(n);
    campos << QString::number(t.servidores()) << QString::number(t.pagamentos());
    for (Dinheiro v : {t.remuneracaoBase, t.gratificacoes, t.outrasRemuneracoes, t.descontos,
                       t.contribuicaoPrevidenciaria, t.irrf})
        campos << FormatarDecimalPlanilha(v);
    campos << QString::number(t.diarias) << FormatarDecimalPlanilha(t.valorDiarias);
    return campos.join(QLatin1Char(';'));
}

} // namespace

QByteArray ConteudoCsvResumo(const ResumoCompetencia &resumo)
{
    QStringList linhas = {CabecalhoCsvResumo};
    for (const LinhaResumo &l : resumo.linhas)
        linhas << linha(l.ug, l.uo, l.descricao, l.totais);
    // The total line leaves UG and UO empty.
    linhas << linha(QString(), QString(), QStringLiteral("Total da competência %1").arg(resumo.competencia),
                    resumo.geral);
    return ArquivoCsv(linhas);
}
