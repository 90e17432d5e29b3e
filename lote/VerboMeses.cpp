// meses: one line per month of the payroll year, as the main window lists them.
#include "econtas/Principal.h"
#include "lote/OperadorLote.h"
#include "lote/Verbos.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// A date of the control row (DD/MM/AAAA) as ISO 8601; null when the step was not done.
QJsonValue dataIso(const QString &data)
{
    // The control row's text is trimmed and read as dd/MM/yyyy, so "05/03/2024" gives
    // "2024-03-05"; a blank or unparsable date gives null.
    const QDate d = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? QJsonValue(d.toString(Qt::ISODate)) : QJsonValue();
}

// One month as JSON. Dates become ISO or null, an empty protocol becomes null, and
// protocoloDesfeito is written as "protocoloDoEnvioAnterior".
QJsonObject mesEmJson(const LinhaMes &l)
{
    return {{QStringLiteral("legenda"), l.legenda},
            {QStringLiteral("geral"), l.geral},
            {QStringLiteral("cnpj"), l.cnpj},
            {QStringLiteral("dataCriticas"), dataIso(l.dtCriticas)},
            {QStringLiteral("dataGeracao"), dataIso(l.dtGeracao)},
            {QStringLiteral("dataExportacao"), dataIso(l.dtExportacao)},
            {QStringLiteral("competencia"), l.mesAno},
            {QStringLiteral("protocolo"), l.protocolo.isEmpty() ? QJsonValue() : QJsonValue(l.protocolo)},
            {QStringLiteral("protocoloDoEnvioAnterior"), l.protocoloDesfeito}};
}

} // namespace

StatusSaida VerboMeses(ContextoLote &contexto)
{
    const QList<LinhaMes> meses = LinhasDosMeses(contexto.estado.ano_folha);
    // JSON mode adds the year and the list of months to the document and prints nothing.
    if (SaidaEmJson()) {
        QJsonArray lista;
        for (const LinhaMes &l : meses)
            lista.append(mesEmJson(l));
        IncluirNoDocumento(QStringLiteral("ano"), contexto.estado.ano_folha);
        IncluirNoDocumento(QStringLiteral("meses"), lista);
        return StatusSaida::Concluido;
    }
    // Text mode prints one tab-separated line per month, with the dates as stored and without the
    // protocol fields.
    for (const LinhaMes &l : meses)
        EscreverSaida(
            QStringList{l.legenda, l.geral, l.cnpj, l.dtCriticas, l.dtGeracao, l.dtExportacao, l.mesAno}.join(
                QLatin1Char('\t')));
    return StatusSaida::Concluido;
}
