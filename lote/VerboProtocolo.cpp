// protocolo MMYYYY NUMERO [--data DD/MM/AAAA]: the receipt number the court's portal gave for the
// competence's last export, kept with that export's history row and its manifest digest.
#include "common/Relogio.h"
#include "econtas/Historico.h"
#include "lote/SaidaLote.h"
#include "lote/ValidacaoArgumentos.h"
#include "lote/Verbos.h"

namespace {

// Shared by validation and execution so that both use the same date: --data when given, otherwise
// Hoje().
QDate DataDoProtocolo(const ArgumentosLote &args)
{
    return args.tem(Opcao::Data) ? args.data(Opcao::Data) : Hoje();
}

} // namespace

bool ValidarProtocolo(const ArgumentosLote &args, QString &erro)
{
    if (!ValidarCompetenciaDoAno(args, erro))
        return false;
    const QString numero = args.argumentos.value(1).trimmed();
    // The number is trimmed first, so "  " counts as empty; 101 characters or more are refused.
    if (numero.isEmpty() || numero.size() > 100) {
        erro = QStringLiteral("número de protocolo inválido: \"%1\" (de 1 a 100 caracteres)").arg(numero);
        return false;
    }
    // A --data value such as 31/02/2024 fails here, before the database is opened.
    if (!DataDoProtocolo(args).isValid()) {
        erro = QStringLiteral("data do protocolo inválida: %1 (DD/MM/AAAA)").arg(args.valor(Opcao::Data));
        return false;
    }
    return true;
}

StatusSaida VerboProtocolo(ContextoLote &contexto)
{
    const ArgumentosLote &args = contexto.args;
    const QString numero = args.argumentos.value(1).trimmed();
    const QDate data = DataDoProtocolo(args);
    // The trimmed number is stored, against the first argument as typed.
    Historico::RegistrarProtocolo(args.argumentos.value(0), numero, data, contexto.estado.usuario);
    // The competence is shown as MM/YYYY, so "032024" appears as "03/2024".
    EscreverSaida(
        QStringLiteral("Protocolo %1 de %2 registrado para a competência %3.")
            .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy")),
                 args.argumentos.value(0).left(2) + QLatin1Char('/') + args.argumentos.value(0).mid(2)));
    return StatusSaida::Concluido;
}
