// historico [MMYYYY] [--json]: the history of the competence, or of every competence of the year, oldest
// first, one line per action.
#include "econtas/Historico.h"
#include "econtas/TabelasProprias.h"
#include "lote/SaidaLote.h"
#include "lote/ValidacaoArgumentos.h"
#include "lote/Verbos.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// An empty text becomes JSON null rather than "".
QJsonValue TextoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QJsonValue() : QJsonValue(texto);
}

// Start and end times carry milliseconds in ISO 8601. File and envio counts of zero or less become
// null, as do an invalid protocol date and empty detail texts.
QJsonObject EmJson(const LinhaHistorico &l)
{
    const DetalhesAcao &d = l.detalhes;
    return {{QStringLiteral("id"), l.id},
            {QStringLiteral("competencia"), l.competencia},
            {QStringLiteral("acao"), l.acao},
            {QStringLiteral("operador"), l.operador},
            {QStringLiteral("usuarioSistema"), l.usuarioSistema},
            {QStringLiteral("estacao"), l.estacao},
            {QStringLiteral("versao"), l.versao},
            {QStringLiteral("inicio"), l.inicio.toString(Qt::ISODateWithMs)},
            {QStringLiteral("fim"), l.fim.toString(Qt::ISODateWithMs)},
            {QStringLiteral("resultado"), l.resultado},
            {QStringLiteral("mensagem"), TextoOuNulo(d.mensagem)},
            {QStringLiteral("registros"), TextoOuNulo(d.registros)},
            {QStringLiteral("pasta"), TextoOuNulo(d.pasta)},
            {QStringLiteral("arquivos"), d.arquivos > 0 ? QJsonValue(d.arquivos) : QJsonValue()},
            {QStringLiteral("sha256"), TextoOuNulo(d.sha256)},
            {QStringLiteral("envio"), d.envio > 0 ? QJsonValue(d.envio) : QJsonValue()},
            {QStringLiteral("protocolo"), TextoOuNulo(l.protocolo)},
            {QStringLiteral("dataProtocolo"),
             l.dataProtocolo.isValid() ? QJsonValue(l.dataProtocolo.toString(Qt::ISODate)) : QJsonValue()}};
}

} // namespace

// With no argument, the whole year is listed and there is nothing to check; otherwise the argument
// must be a competence of the command's year.
bool ValidarHistorico(const ArgumentosLote &args, QString &erro)
{
    return args.argumentos.isEmpty() || ValidarCompetenciaDoAno(args, erro);
}

StatusSaida VerboHistorico(ContextoLote &contexto)
{
    // Checked only after the database is opened; a database without the program's own tables ends
    // with Falhou.
    if (!TabelasProprias::Disponiveis()) {
        EscreverErro(QStringLiteral("O histórico não está disponível neste banco."));
        return StatusSaida::Falhou;
    }
    // With no argument, value(0) gives an empty competence, which asks for every competence of the
    // year.
    const QList<LinhaHistorico> linhas =
        Historico::Linhas(contexto.estado.ano_folha, contexto.args.argumentos.value(0));
    // JSON mode puts the rows into the document under "historico" and prints nothing; text mode
    // writes one line per row.
    if (SaidaEmJson()) {
        QJsonArray lista;
        for (const LinhaHistorico &l : linhas)
            lista.append(EmJson(l));
        IncluirNoDocumento(QStringLiteral("historico"), lista);
        return StatusSaida::Concluido;
    }
    for (const LinhaHistorico &l : linhas)
        EscreverSaida(Historico::TextoLinha(l));
    return StatusSaida::Concluido;
}
