/*
 * Builds the SQL text that the critique checks run. It covers the e-Contas position table, the
 * staff and function tables of the month, and the secretariat and sector rows of the month. Month
 * tables are named by appending the month text, after Sql::ValidarMes, to a fixed prefix, and
 * literal values go through Q. Where a check is limited to the payroll being sent, the caller's
 * base selection is spliced in as a subquery, and that selection must expose a cdsecreta column.
 * The secretariat queries take the rows with cdsetor '000', and the sector queries take every
 * other row.
 */
#include "criticas/SqlCriticas.h"

#include "db/Sql.h"

using Sql::Q;

namespace SqlCriticas {

namespace {

// Position types that need no functional situation.
QString TiposDeCargoIsentos()
{
    // The fourteen codes are not checked against anything here; they only feed the NOT IN clause
    // of ServidoresSemSituacaoFuncional.
    const QStringList tipos = {"030", "031", "032", "033", "034", "035", "050",
                               "051", "052", "080", "081", "082", "083", "084"};
    // Each code is quoted by Q and the list is joined with commas. For example, two codes give two
    // quoted literals with one comma between them, ready to go inside an IN clause.
    QStringList literais;
    for (const QString &t : tipos)
        literais << Q(t);
    return literais.join(QLatin1Char(','));
}

} // namespace

QString TiposDeCargosNaoInformados()
{
    // A blank type is matched by the quoted empty literal and a missing one by IS NULL, since a
    // comparison with NULL is never true.
    return Sql::Documentado({
        QStringLiteral("SELECT codigo,"),
        QStringLiteral("       descricao,"),
        QStringLiteral("       vinculo"),
        QStringLiteral("  FROM CARGO_ECONTAS"),
        QStringLiteral(" WHERE TIPOCARGO = %1 OR TIPOCARGO IS NULL").arg(Q(QString())),
    });
}

QString CargosComVagasZeradas()
{
    // A NULL vacancy count is reported like zero, and so is any negative count.
    return Sql::Documentado({
        QStringLiteral("SELECT codigo,"),
        QStringLiteral("       descricao"),
        QStringLiteral("  FROM CARGO_ECONTAS"),
        QStringLiteral(" WHERE numvagas IS NULL or numvagas <= 0"),
    });
}

QString ServidoresSemSituacaoFuncional(const QString &pMes)
{
    // The month is checked before it becomes part of a table name, where it cannot be a bound
    // value.
    const QString mes = Sql::ValidarMes(pMes);
    // Lists active staff, those with an 'T' row in the month's function table, each once through
    // DISTINCT, whose paramtcm is blank or NULL and whose position type is outside the exempt
    // list. A NULL tipocargo makes NOT IN unknown, so such a position is never reported by this
    // query.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT p.matricula,"),
        QStringLiteral("      p.nome"),
        QStringLiteral(" FROM KVB001%1 p").arg(mes),
        QStringLiteral("INNER JOIN KVBDXX02%1 f").arg(mes),
        QStringLiteral("   ON (f.matricula = p.matricula AND f.ativo = %1)").arg(Q(QStringLiteral("T"))),
        QStringLiteral("INNER JOIN CARGO_ECONTAS c"),
        QStringLiteral("   ON (p.funcao||p.sistema = c.codigo)"),
        QStringLiteral("WHERE (p.paramtcm = %1 OR p.paramtcm IS NULL)").arg(Q(QString())),
        QStringLiteral("  AND c.tipocargo NOT IN (%1)").arg(TiposDeCargoIsentos()),
        QStringLiteral("ORDER BY p.funcao,"),
        QStringLiteral("      p.sistema"),
    });
}

QString ServidoresComTiposCargosInvalidos(const QString &pMes)
{
    const QString mes = Sql::ValidarMes(pMes);
    // A position is wrong for a staff member when its type is not among the types
    // situacao_funcional_pa lists for the member's paramtcm. A paramtcm with no row there, or a
    // NULL one, gives an empty subquery, so every position of that active member is reported.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT p.matricula"),
        QStringLiteral("     ,p.nome"),
        QStringLiteral("     ,p.funcao||p.sistema AS econtas"),
        QStringLiteral(" FROM KVB001%1 p").arg(mes),
        QStringLiteral("INNER JOIN KVBDXX02%1 f").arg(mes),
        QStringLiteral("   ON f.matricula = p.matricula"),
        QStringLiteral("INNER JOIN CARGO_ECONTAS c"),
        QStringLiteral("   ON ((c.codcargo||c.codvinculo = p.funcao||p.sistema) AND (c.tipocargo not in "
                       "(select s.tipocargo from situacao_funcional_pa s where s.codigo = p.paramtcm)))"),
        QStringLiteral("WHERE f.ativo = %1").arg(Q(QStringLiteral("T"))),
        QStringLiteral("ORDER BY p.funcao,  p.sistema"),
    });
}

QString SecretariasDasUnidadesGestoras(const QString &pMes)
{
    const QString mes = Sql::ValidarMes(pMes);
    // Every secretariat row of the month is joined with every row of kvb003. The kvb003 columns
    // fill in the CNPJ, unit code, organ code and organ type wherever the secretariat leaves them
    // NULL. Only rows with naoenvtrib 'F' count, and ORDER BY 2,1,3 sorts by description, then
    // secretariat code, then CNPJ.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT cdsecreta1,"),
        QStringLiteral("       descricao,"),
        QStringLiteral("       cgc as cnpj,"),
        QStringLiteral("       trim(codundgestor) as codundgestor,"),
        QStringLiteral("       tipoorgao"),
        QStringLiteral("  From (SELECT  a.descricao,"),
        QStringLiteral("        coalesce(a.cgc,b.cgc) cgc,"),
        QStringLiteral("        a.codorgao,"),
        QStringLiteral("        coalesce(a.codundgestor,b.codtcm) codundgestor,"),
        QStringLiteral("        a.codundorca,"),
        QStringLiteral("        a.naoenvtrib,"),
        QStringLiteral("        coalesce(a.codorgao_cnpj,b.codorgao)  codorgao_cnpj,"),
        QStringLiteral("        a.cdsetor as cdsetor1,"),
        QStringLiteral("        a.cdsecreta as cdsecreta1,"),
        QStringLiteral("       trim(coalesce(a.tipoorgao, b.tipoorgao)) tipoorgao,"),
        QStringLiteral("       a.status,"),
        QStringLiteral("       a.fundebecontas"),
        QStringLiteral("  FROM kvb006%1 a,").arg(mes),
        QStringLiteral("       kvb003 b"),
        QStringLiteral(" WHERE a.cdsetor = %1 AND naoenvtrib = %2) t010")
            .arg(Q(QStringLiteral("000")), Q(QStringLiteral("F"))),
        QStringLiteral(" ORDER BY 2,1,3"),
    });
}

QString SecretariasDaSelecao(const QString &pSqlPadrao)
{
    // The base selection becomes a derived table, so this query returns each of its cdsecreta
    // values once, NULL included if present.
    return Sql::Documentado(
        {QStringLiteral("SELECT DISTINCT cdsecreta FROM (") + pSqlPadrao + QStringLiteral(") t")});
}

namespace {

QStringList LinhasSecretarias(const QString &pMes)
{
    // Unlike the = 'F' test of the other queries, this test keeps any naoenvtrib value but 'T'. A
    // NULL still drops out, because a comparison with NULL is not true.
    return {
        QStringLiteral("SELECT cdsecreta,"),
        QStringLiteral("       cdsetor,"),
        QStringLiteral("       descricao,"),
        QStringLiteral("       cgc,"),
        QStringLiteral("       codorgao,"),
        QStringLiteral("       codundgestor,"),
        QStringLiteral("       tipoorgao,"),
        QStringLiteral("       codorgao_cnpj,"),
        QStringLiteral("       codundorca"),
        QStringLiteral("  FROM kvb006%1").arg(Sql::ValidarMes(pMes)),
        QStringLiteral(" WHERE cdsetor = %1").arg(Q(QStringLiteral("000"))),
        QStringLiteral("   AND naoenvtrib <> %1").arg(Q(QStringLiteral("T"))),
    };
}

QString InicioSetores(const QString &pMes)
{
    // Left without ORDER BY so that SetoresDaFolha can add its filter before OrdemSetores is
    // appended.
    return QStringLiteral("SELECT DISTINCT cdsecreta, cdsetor, descricao, codundorca FROM KVB006") +
           Sql::ValidarMes(pMes) + QStringLiteral(" WHERE cdsetor <> ") + Q(QStringLiteral("000")) +
           QStringLiteral(" AND NAOENVTRIB = ") + Q(QStringLiteral("F"));
}

// Sorts by budget unit code, then secretariat, then sector: the fourth, first and second selected
// columns.
const QString OrdemSetores = QStringLiteral(" order by 4,1,2");

} // namespace

QString SecretariasDoMes(const QString &pMes)
{
    return Sql::Documentado(LinhasSecretarias(pMes));
}

QString SecretariasDaFolha(const QString &pMes, const QString &pSqlPadrao)
{
    // Narrows the secretariat rows to those whose code appears in the base selection; the
    // selection runs as a subquery of the IN clause.
    return Sql::Documentado(LinhasSecretarias(pMes)
                            << QStringLiteral("   AND cdsecreta IN (SELECT DISTINCT cdsecreta")
                            << QStringLiteral("                       FROM (") + pSqlPadrao +
                                   QStringLiteral("))"));
}

QString SetoresDoMes(const QString &pMes)
{
    return Sql::Documentado({InicioSetores(pMes) + OrdemSetores});
}

QString SetoresDaFolha(const QString &pMes, const QString &pSqlPadrao)
{
    // Same filter as SecretariasDaFolha for sector rows; the derived table gets the alias t020
    // before the ordering is appended.
    return Sql::Documentado({InicioSetores(pMes) +
                             QStringLiteral(" AND cdsecreta IN (SELECT DISTINCT cdsecreta FROM (") +
                             pSqlPadrao + QStringLiteral(") t020)") + OrdemSetores});
}

} // namespace SqlCriticas
