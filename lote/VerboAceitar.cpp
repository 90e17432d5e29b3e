// aceitar MMYYYY GRUPO CHAVE "justificativa": an informative finding of the competence's Conferência
// accepted with the clerk's written reason.
#include "conferencia/AceitesConferencia.h"
#include "conferencia/Conferencia.h"
#include "econtas/EstadoEcontas.h"
#include "lote/SaidaLote.h"
#include "lote/Verbos.h"

// The competence in the first argument is checked by the shared validation. This checks the group,
// the key and the reason before the database is opened.
bool ValidarAceite(const ArgumentosLote &args, QString &erro)
{
    const QString grupo = args.argumentos.value(1);
    if (!GrupoAceitavel(grupo)) {
        // The error suggests every group whose level is Informativo.
        QStringList informativos;
        for (const GrupoAchado &g : GruposAchados())
            if (g.nivel == NivelAchado::Informativo)
                informativos << QLatin1String(g.codigo);
        erro = QStringLiteral("grupo que não pode ser aceito: %1 (um destes: %2)")
                   .arg(grupo, informativos.join(QStringLiteral(", ")));
        return false;
    }
    // Blank or whitespace-only keys and reasons are refused; execution trims them the same way, so
    // the stored values are the ones checked here.
    if (args.argumentos.value(2).trimmed().isEmpty()) {
        erro = QStringLiteral("a chave do achado (matrícula ou código) não foi informada");
        return false;
    }
    if (args.argumentos.value(3).trimmed().isEmpty()) {
        erro = QStringLiteral("a justificativa do aceite não foi informada");
        return false;
    }
    return true;
}

// Preparar has already selected the competence and required it generated. The acceptance is
// recorded against a fresh Conferência under the command's user.
StatusSaida VerboAceitar(ContextoLote &contexto)
{
    const QStringList &a = contexto.args.argumentos;
    AceitarAchado(Conferir(contexto.estado), contexto.estado.usuario, a.value(1), a.value(2).trimmed(),
                  a.value(3).trimmed());
    EscreverSaida(QStringLiteral("Achado %1 %2 aceito na competência %3.")
                      .arg(a.value(1), a.value(2).trimmed(), CompetenciaLegivel(a.value(0))));
    return StatusSaida::Concluido;
}
