// complementares MMYYYY [--enviar AC1,AC2]: the month's complementary sheets with their tick, as the
// complementary window lists them; with --enviar, stores exactly that choice (an empty list unticks all).
#include "common/uUtil.h"
#include "econtas/ListaComplementares.h"
#include "lote/OperadorLote.h"
#include "lote/Verbos.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Text output: header, subtitle, one "[X] texto (competencia)" or "[ ] ..." line per sheet, then a
// footer built from the count.
void imprimir(const QList<TLinhaComplementar> &linhas)
{
    QStringList saida = {CabecalhoComplementares, SubtituloComplementares};
    for (const TLinhaComplementar &l : linhas)
        saida << (l.marcada ? QStringLiteral("[X] ") : QStringLiteral("[ ] ")) + l.texto +
                     QStringLiteral(" (") + l.competencia + QStringLiteral(")");
    saida << RodapeComplementares(int(linhas.size()));
    EscreverSaida(saida.join(QLatin1Char('\n')));
}

// The JSON counterpart of imprimir, with the same header, subtitle and footer, and each sheet as
// an object with its tick, text and competence.
void incluirNoDocumento(const QList<TLinhaComplementar> &linhas)
{
    QJsonArray folhas;
    for (const TLinhaComplementar &l : linhas)
        folhas.append(QJsonObject{{QStringLiteral("marcada"), l.marcada},
                                  {QStringLiteral("texto"), l.texto},
                                  {QStringLiteral("competencia"), l.competencia}});
    IncluirNoDocumento(QStringLiteral("cabecalho"), CabecalhoComplementares);
    IncluirNoDocumento(QStringLiteral("subtitulo"), SubtituloComplementares);
    IncluirNoDocumento(QStringLiteral("folhas"), folhas);
    IncluirNoDocumento(QStringLiteral("rodape"), RodapeComplementares(int(linhas.size())));
}

// Ticks exactly the sheets named; false (after saying which) when a name is not a sheet of the month.
bool aplicarEscolha(QList<TLinhaComplementar> &linhas, const QString &opcao)
{
    // "AC1, AC2," yields "AC1" and "AC2": empty pieces are dropped and spaces trimmed, so an empty
    // value gives an empty choice.
    QStringList escolha;
    for (const QString &codigo : opcao.split(QLatin1Char(','), Qt::SkipEmptyParts))
        escolha << codigo.trimmed();
    QStringList listadas;
    for (const TLinhaComplementar &l : linhas)
        listadas << l.competencia;
    // Every name is checked before any tick changes, so a bad name leaves the list as it was
    // listed.
    for (const QString &codigo : escolha)
        if (!listadas.contains(codigo)) {
            EscreverErro(QStringLiteral("a folha complementar %1 não existe na competência (folhas: %2)")
                             .arg(codigo, listadas.join(QLatin1Char(','))));
            return false;
        }
    // A name given twice ticks its sheet once; every sheet not named is unticked.
    for (TLinhaComplementar &l : linhas)
        l.marcada = escolha.contains(l.competencia);
    return true;
}

} // namespace

StatusSaida VerboComplementares(ContextoLote &contexto)
{
    const TEstadoEcontas &estado = contexto.estado;
    // Lists the sheets of the selected month for the client's CNPJ; month and year are trimmed
    // first.
    QList<TLinhaComplementar> linhas =
        ListarComplementares(estado.mes_cadastro.trimmed(), estado.ano_folha.trimmed(), estado.cnpjCliente());
    // An empty --enviar still takes this branch and unticks every sheet.
    if (contexto.args.tem(Opcao::Enviar)) {
        // An unknown sheet name ends with ErroDeUso, even though the database is already open,
        // because the month's sheets are only known from it.
        if (!aplicarEscolha(linhas, contexto.args.valor(Opcao::Enviar)))
            return StatusSaida::ErroDeUso;
        EnviarComplementares(linhas);
        MensagemInformacao(MensagemComplementaresEnviadas);
    }
    // Runs whether or not a choice was sent, before the list is written.
    MarcarComplementaresExistentes(linhas);
    if (SaidaEmJson())
        incluirNoDocumento(linhas);
    else
        imprimir(linhas);
    return StatusSaida::Concluido;
}
