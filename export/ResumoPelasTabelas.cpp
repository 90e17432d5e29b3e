/*
 * Reads the selected competence's work tables once and builds the summary and its Conferência from
 * the rows those tables send, for the summary window and for the status line after a generation.
 */
#include "export/ResumoPelasTabelas.h"

#include "common/Operador.h"
#include "conferencia/Conferencia.h"
#include "db/RegistroSql.h"
#include "econtas/EstadoEcontas.h"
#include "export/ComandosExportacao.h"
#include "export/ExportacaoEcontas.h"

DocumentoResumo LerResumoComConferencia(const TEstadoEcontas &estado)
{
    MostrarStatus(QStringLiteral("Lendo o resumo da competência"));
    const TComandosSql::TabelasExportacao tabelas =
        TComandosSql::CarregaArquivosExportaEcontas(estado.competencia);
    const TabelasEnviadas enviadas = tabelas.enviadas();
    DocumentoResumo documento = MontarDocumentoResumo(estado, &enviadas);
    MostrarStatus(StatusDaConferencia());
    // The Conferência is checked against the same sent tables the summary was built from, so both
    // describe one reading.
    documento.conferencia = ConferirRegistrando(estado, {}, &enviadas);
    return documento;
}

QString ContagemParaStatus(const TEstadoEcontas &estado)
{
    try {
        MostrarStatus(StatusDaConferencia());
        const TComandosSql::TabelasExportacao tabelas =
            TComandosSql::CarregaArquivosExportaEcontas(estado.competencia);
        const TabelasEnviadas enviadas = tabelas.enviadas();
        return TextoContagemConferencia(Conferir(estado, {}, &enviadas));
    } catch (const std::exception &e) {
        const QString texto =
            QStringLiteral("Conferência não concluída: %1").arg(QString::fromUtf8(e.what()));
        RegistrarDesvio(lcEcontasExportacao(), texto);
        return texto;
    }
}
