// exportar MMYYYY PASTA [--versao TEXTO]: the submission files of a generated month under PASTA.
#include "econtas/Principal.h"
#include "export/ExportacaoEcontas.h"
#include "lote/OperadorLote.h"
#include "lote/SaidaLote.h"
#include "lote/Verbos.h"
#include "resumo/AchadosConferencia.h"

#include <QDir>

// Shared with processar. It puts the file-format version, when given, and the folder from the
// second argument on the state, then exports. It then prints whichever of the resubmission note,
// the folder and the Conferência count the result carries.
StatusSaida ExportarParaPasta(ContextoLote &contexto)
{
    // Without --versao, the state keeps its current versaoTovrin.
    if (contexto.args.tem(Opcao::VersaoArquivo))
        contexto.estado.versaoTovrin = contexto.args.valor(Opcao::VersaoArquivo);
    contexto.estado.caminhoArquivo = contexto.args.argumentos.value(1);
    const ResultadoExportacao exportacao = ExportarArquivos(contexto.estado);
    if (!exportacao.reenvio.isEmpty())
        EscreverSaida(exportacao.reenvio);
    if (!exportacao.pasta.isEmpty())
        EscreverSaida(QDir::toNativeSeparators(exportacao.pasta));
    if (exportacao.conferencia)
        EscreverSaida(TextoContagemConferencia(*exportacao.conferencia));
    return StatusSaida::Concluido;
}

StatusSaida VerboExportar(ContextoLote &contexto)
{
    return ExportarParaPasta(contexto);
}
