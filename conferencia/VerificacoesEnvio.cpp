/*
 * Checks what the competence sends against itself and against the payroll, and turns each case
 * into an Achado. It reports rows with no record 040, payments whose 041 totals differ from their
 * items, staff with zero earnings or with discounts above earnings, and registrations whose sent
 * earnings exceed what the payroll paid. The first three checks read only the CompetenciaEnviada
 * and keep the order of the list they walk; the last one also takes the payroll's earnings by
 * registration and reports in registration order.
 */
#include "conferencia/VerificacoesEnvio.h"

#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "resumo/FormatoValores.h"

#include <QMap>

namespace {

// "REMUNBASE R$ a (itens R$ b)" for each total that differs.
QStringList TotaisDiferentes(const TotaisPagamento &enviado, const TotaisPagamento &itens)
{
    QStringList diferentes;
    // Walks the columns of ColunasTotais through their member pointers, so any total listed there
    // is compared here too; totals that are equal produce no text.
    for (const ColunaTotal &t : ColunasTotais())
        if (enviado.*t.campo != itens.*t.campo)
            diferentes << QStringLiteral("%1 %2 (itens %3)")
                              .arg(QLatin1String(t.coluna), FormatarReais(enviado.*t.campo),
                                   FormatarReais(itens.*t.campo));
    return diferentes;
}

// The name of each staff member by his key, when there is something to name.
QHash<QString, QString> NomesPorChave(const CompetenciaEnviada &c)
{
    QHash<QString, QString> nomes;
    // Names are only needed for divergent payments, so the hash is not built when there are none.
    if (c.divergentes.isEmpty())
        return nomes;
    nomes.reserve(c.servidores.size());
    for (const ServidorEnviado &s : c.servidores)
        nomes.insert(ChaveServidor(s.cnpj, s.ug, s.uo, s.matricula), s.nome);
    return nomes;
}

} // namespace

QList<Achado> VerificarSemServidor(const CompetenciaEnviada &c)
{
    QList<Achado> achados;
    // One finding per orphan entry, with no name because there is no 040 to take it from.
    for (const LinhaOrfa &o : c.semServidor)
        achados << Achado{
            QStringLiteral("SEM040"),
            o.ug,
            o.uo,
            o.matricula,
            QString(),
            QStringLiteral("linhas em %1").arg(o.tabela),
            QStringLiteral("sem o registro 040 do servidor na mesma unidade, o arquivo não as leva: "
                           "o que a folha pagou não chega ao tribunal")};
    return achados;
}

QList<Achado> VerificarTotaisDosPagamentos(const CompetenciaEnviada &c)
{
    // A payment whose key has no member gets an empty name, since value() returns a default.
    const QHash<QString, QString> nomes = NomesPorChave(c);
    QList<Achado> achados;
    for (const PagamentoDivergente &p : c.divergentes)
        achados << Achado{QStringLiteral("TOTAIS"),
                          p.ug,
                          p.uo,
                          p.matricula,
                          nomes.value(p.chaveServidor),
                          p.descricao + QStringLiteral(": ") +
                              TotaisDiferentes(p.enviado, p.itens).join(QStringLiteral("; ")),
                          QStringLiteral("os totais do registro 041 devem ser a soma dos seus itens (043)")};
    return achados;
}

QList<Achado> VerificarRemuneracao(const CompetenciaEnviada &c)
{
    QList<Achado> achados;
    for (const ServidorEnviado &s : c.servidores) {
        // Zero earnings takes precedence; discounts are compared only when there are earnings.
        if (s.bruto.eZero())
            achados << Achado{QStringLiteral("REMUNERACAO"),
                              s.ug,
                              s.uo,
                              s.matricula,
                              s.nome,
                              QStringLiteral("remuneração bruta R$ 0,00"),
                              QStringLiteral("enviado sem nenhum provento: confira se deveria ser enviado")};
        else if (s.descontos > s.bruto)
            achados << Achado{QStringLiteral("REMUNERACAO"),
                              s.ug,
                              s.uo,
                              s.matricula,
                              s.nome,
                              QStringLiteral("proventos %1, descontos %2")
                                  .arg(FormatarReais(s.bruto), FormatarReais(s.descontos)),
                              QStringLiteral("os descontos passam dos proventos: o líquido seria negativo")};
    }
    return achados;
}

QList<Achado> VerificarEnviadoAcimaDoPago(const CompetenciaEnviada &c, const QHash<QString, Dinheiro> &pago)
{
    // Every registration's earnings over all his records 040 (one staff member may be in two units).
    QMap<QString, Dinheiro> enviado;
    QHash<QString, const ServidorEnviado *> primeiro;
    for (const ServidorEnviado &s : c.servidores) {
        // The registration with trailing blanks removed is the key used to sum and to look up
        // `pago`; the sum runs across units.
        const QString matricula = SemBrancosFinais(s.matricula);
        enviado[matricula] += s.bruto;
        // The first row of each registration names and locates the finding.
        if (!primeiro.contains(matricula))
            primeiro.insert(matricula, &s);
    }
    QList<Achado> achados;
    for (auto it = enviado.cbegin(); it != enviado.cend(); ++it) {
        // A registration missing from `pago` counts as paid zero, so any positive sent amount is
        // reported; e.g. sent R$ 3.000,00 against R$ 2.800,00 on the payroll gives a finding.
        const Dinheiro naFolha = pago.value(it.key());
        // Sent amounts equal to or below the payroll pass.
        if (it.value() <= naFolha)
            continue;
        const ServidorEnviado &s = *primeiro.value(it.key());
        achados << Achado{
            QStringLiteral("ACIMA"),
            s.ug,
            s.uo,
            s.matricula,
            s.nome,
            QStringLiteral("envio %1, folha %2").arg(FormatarReais(it.value()), FormatarReais(naFolha)),
            QStringLiteral("o envio declara mais do que a folha pagou (por exemplo o salário-maternidade "
                           "valorado duas vezes, como item da licença e como evento da folha): "
                           "confira antes de enviar")};
    }
    return achados;
}
