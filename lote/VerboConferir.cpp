// conferir MMYYYY [--anterior MMYYYY] [--limite PCT] [--csv ARQUIVO] [--pdf ARQUIVO] [--json]: the
// Conferência of a generated competence; status 3 when it finds something a court would reject.
#include "conferencia/Conferencia.h"
#include "lote/SaidaLote.h"
#include "lote/Verbos.h"
#include "resumo/DocumentoResumo.h"
#include "resumo/GravacaoArquivo.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Accepts a decimal comma: "2,5" becomes "2.5" and parses to 2.5. ok tells whether the text was a
// number, and a null ok skips that report.
double Limite(const QString &texto, bool *ok)
{
    return QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
}

// One finding as a JSON object; its chave is written under the key "matricula".
QJsonObject EmJson(const Achado &a)
{
    return {{QStringLiteral("nivel"), NomeDoNivel(a.nivel())},
            {QStringLiteral("grupo"), a.grupo},
            {QStringLiteral("ug"), a.ug},
            {QStringLiteral("uo"), a.uo},
            {QStringLiteral("matricula"), a.chave},
            {QStringLiteral("nome"), a.nome},
            {QStringLiteral("valor"), a.valor},
            {QStringLiteral("motivo"), a.motivo}};
}

QJsonObject EmJson(const QuadroUnidade &q)
{
    return {{QStringLiteral("ug"), q.ug},
            {QStringLiteral("uo"), q.uo},
            {QStringLiteral("descricao"), q.descricao},
            {QStringLiteral("servidoresAntes"), q.servidoresAntes},
            {QStringLiteral("servidoresAgora"), q.servidoresAgora},
            {QStringLiteral("brutoAntes"), q.brutoAntes.paraTexto()},
            {QStringLiteral("brutoAgora"), q.brutoAgora.paraTexto()}};
}

// Adds to the JSON document the competence, the compared competence (null when empty), the counts
// of impeditive and informative findings, and the lists of findings and units.
void IncluirConferencia(const ResultadoConferencia &r)
{
    QJsonArray achados, unidades;
    for (const Achado &a : r.achados)
        achados.append(EmJson(a));
    for (const QuadroUnidade &q : r.unidades)
        unidades.append(EmJson(q));
    IncluirNoDocumento(QStringLiteral("competencia"), r.competencia);
    IncluirNoDocumento(QStringLiteral("anterior"),
                       r.anterior.isEmpty() ? QJsonValue() : QJsonValue(r.anterior));
    IncluirNoDocumento(QStringLiteral("impeditivos"), r.quantidade(NivelAchado::Impeditivo));
    IncluirNoDocumento(QStringLiteral("informativos"), r.quantidade(NivelAchado::Informativo));
    IncluirNoDocumento(QStringLiteral("achados"), achados);
    IncluirNoDocumento(QStringLiteral("unidades"), unidades);
}

} // namespace

// Runs before the database is opened: --anterior must be a valid competence other than the one
// checked, and --limite a number above zero.
bool ValidarOpcoesConferir(const ArgumentosLote &args, QString &erro)
{
    if (args.tem(Opcao::Anterior)) {
        const QString anterior = args.valor(Opcao::Anterior);
        // e.g. "conferir 032024 --anterior 032024" is refused, as is "--anterior 132024".
        if (!EhCompetenciaValida(anterior) || anterior == args.argumentos.value(0)) {
            erro = QStringLiteral("competência anterior inválida: %1 (MMAAAA, outra que a conferida)")
                       .arg(anterior);
            return false;
        }
    }
    bool ok = true;
    // Limite is evaluated first, so ok is set before it is read; "0", "-1" and "abc" all fail,
    // since non-numeric text parses to 0.
    if (args.tem(Opcao::Limite) && (Limite(args.valor(Opcao::Limite), &ok) <= 0 || !ok)) {
        erro = QStringLiteral("limite inválido: %1 (um percentual maior que zero)")
                   .arg(args.valor(Opcao::Limite));
        return false;
    }
    return true;
}

StatusSaida VerboConferir(ContextoLote &contexto)
{
    const ArgumentosLote &args = contexto.args;
    OpcoesConferencia o;
    o.anterior = args.valor(Opcao::Anterior);
    if (args.tem(Opcao::Limite))
        o.limitePercentual = Limite(args.valor(Opcao::Limite), nullptr);
    // The PDF is built from this document, so it must carry the Conferência result and
    // somenteConferencia before GerarPdfResumo runs.
    DocumentoResumo documento = CabecalhoDoDocumento(contexto.estado);
    documento.conferencia = ConferirRegistrando(contexto.estado, o);
    documento.somenteConferencia = true;
    const ResultadoConferencia &r = *documento.conferencia;
    if (SaidaEmJson())
        IncluirConferencia(r);
    else
        EscreverSaida(LinhasConferencia(r).join(QLatin1Char('\n')));
    // The files are written in either output mode, after the screen or JSON output.
    if (args.tem(Opcao::Csv))
        GravarArquivoInteiro(args.valor(Opcao::Csv), ConteudoCsvConferencia(r));
    if (args.tem(Opcao::Pdf))
        GravarArquivoInteiro(args.valor(Opcao::Pdf), GerarPdfResumo(documento));
    // Any impeditive finding ends with InterrompidoPeloFluxo even after the files are written;
    // informative findings alone still give Concluido.
    return r.quantidade(NivelAchado::Impeditivo) > 0 ? StatusSaida::InterrompidoPeloFluxo
                                                     : StatusSaida::Concluido;
}
