/*
 * Checks argument values from the command line alone, so a usage error is reported before any
 * database access. The verb-level check runs the shared checks first and the verb's own validator
 * last.
 */
#include "lote/ValidacaoArgumentos.h"

bool ValidarCompetenciaDoAno(const ArgumentosLote &args, QString &erro)
{
    const QString competencia = args.argumentos.value(0);
    if (!EhCompetenciaValida(competencia)) {
        erro = QStringLiteral("competência inválida: %1 (MMAAAA)").arg(competencia);
        return false;
    }
    // The control rows of a payroll year are those of its own months.
    if (competencia.mid(2) != args.ano) {
        erro = QStringLiteral("a competência %1 não é do ano %2").arg(competencia, args.ano);
        return false;
    }
    return true;
}

bool ValidarValoresDoVerbo(const DefinicaoVerbo &verbo, const ArgumentosLote &args, QString &erro)
{
    // Verbs whose requirement is Programa skip this check here; a validator may still run it, as
    // ValidarProtocolo does.
    if (verbo.requer != Requisito::Programa && !ValidarCompetenciaDoAno(args, erro))
        return false;
    if (args.tem(Opcao::DataPagamento) && !args.data(Opcao::DataPagamento).isValid()) {
        erro = QStringLiteral("data de pagamento inválida: %1 (DD/MM/AAAA)")
                   .arg(args.valor(Opcao::DataPagamento));
        return false;
    }
    // A verb without a validator passes; otherwise its result and message decide.
    return !verbo.validar || verbo.validar(args, erro);
}
