// resumo MMYYYY [--csv ARQUIVO] [--pdf ARQUIVO]: the summary of a generated competence and its
// differences against the payroll; status 3 when a difference has no explanation.
#include "econtas/Principal.h"
#include "lote/OperadorLote.h"
#include "lote/Verbos.h"
#include "resumo/CsvResumo.h"
#include "resumo/DocumentoResumo.h"
#include "resumo/GravacaoArquivo.h"
#include "resumo/TextoResumo.h"

#include <QJsonArray>

// Builds the summary document of the selected competence once. The screen or JSON output, the CSV
// and the PDF all use that one document.
StatusSaida VerboResumo(ContextoLote &contexto)
{
    const QString competencia = contexto.args.argumentos.value(0);
    const DocumentoResumo documento = MontarDocumentoResumo(contexto.estado);
    // JSON mode puts into arrays the same summary and reconciliation lines that text mode prints,
    // plus the count of servers without explanation.
    if (SaidaEmJson()) {
        IncluirNoDocumento(QStringLiteral("competencia"), competencia);
        IncluirNoDocumento(QStringLiteral("resumo"),
                           QJsonArray::fromStringList(LinhasResumo(documento.resumo)));
        IncluirNoDocumento(QStringLiteral("reconciliacao"),
                           QJsonArray::fromStringList(LinhasReconciliacao(documento.reconciliacao)));
        IncluirNoDocumento(QStringLiteral("servidoresSemExplicacao"),
                           documento.reconciliacao.servidoresSemExplicacao());
    } else {
        // Text mode prints the summary, one blank line, then the reconciliation.
        EscreverSaida((LinhasResumo(documento.resumo) + QStringList{QString()} +
                       LinhasReconciliacao(documento.reconciliacao))
                          .join(QLatin1Char('\n')));
    }
    const ArgumentosLote &args = contexto.args;
    if (args.tem(Opcao::Csv))
        GravarArquivoInteiro(args.valor(Opcao::Csv), ConteudoCsvResumo(documento.resumo));
    if (args.tem(Opcao::Pdf))
        GravarArquivoInteiro(args.valor(Opcao::Pdf), GerarPdfResumo(documento));
    // Any server whose difference has no explanation ends with InterrompidoPeloFluxo, after the
    // files have been written.
    return documento.reconciliacao.servidoresSemExplicacao() > 0 ? StatusSaida::InterrompidoPeloFluxo
                                                                 : StatusSaida::Concluido;
}
