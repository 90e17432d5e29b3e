/*
 * Selects the competence named on the command line among the payroll year's control rows. The
 * payment date comes from --data-pagamento or from the competence itself. A competence with no row
 * in the year is reported as a failure.
 */
#include "lote/SelecaoMes.h"

#include "dominio/Competencia.h"
#include "generation/SelecaoCompetencia.h"
#include "lote/OperadorLote.h"
#include "lote/ValidacaoArgumentos.h"

StatusSaida SelecionarMes(ContextoLote &contexto, const QString &mmYYYY)
{
    // The values were checked with the command line, before the database was opened.
    const ArgumentosLote &args = contexto.args;
    // The option's value was already validated before the database opened, so data() yields a
    // valid date here; without the option, UltimoDiaDaCompetencia supplies it.
    const QDate dataPagamento =
        args.tem(Opcao::DataPagamento) ? args.data(Opcao::DataPagamento) : UltimoDiaDaCompetencia(mmYYYY);
    for (const LinhaMes &linha : LinhasDosMeses(contexto.estado.ano_folha)) {
        if (linha.mesAno == mmYYYY) {
            SelecionarCompetencia(contexto.estado, linha, dataPagamento);
            return StatusSaida::Concluido;
        }
    }
    // Reached only when no row of the year carries this MMYYYY.
    EscreverErro(QStringLiteral("a competência %1 não está no controle do ano %2 (veja o verbo meses)")
                     .arg(mmYYYY, contexto.estado.ano_folha));
    return StatusSaida::Falhou;
}
