/*
 * Builds the SQL for each record type of the e-Contas export, opens the matching RowSet, and
 * checks that a record's parent already exists in the econtas_ tables. Each SqlEcontas_ function
 * takes the default selection's text (pSqlPadrao) as a subquery and narrows or joins it. Each
 * AbrirTabelaECONTAS_ function hands its builder to abrirFonte, which opens the set under a prefix
 * naming the record and leaves it on the first row. The existence checks count rows matching the
 * first columns of a shared key list, either as a statement text with quoted values or run with
 * bound values.
 */
#include "generation/ComandosFontes.h"

#include "common/Falha.h"
#include "common/uUtil.h"
#include "db/Sql.h"

namespace TComandosSql {

using Sql::Q;

namespace {

RowSet abrirFonte(const QString &registro, const std::function<QString()> &montar)
{
    // The statement is built and opened inside the call given to comPrefixo, whose prefix names
    // the record.
    return comPrefixo(QStringLiteral("Error ao abrir a tabela e-Contas ") + registro, [&] {
        RowSet fonte = RowSet::abrir(montar());
        fonte.first();
        return fonte;
    });
}

// The key columns are listed in the order the checks use them: a check with n values compares the
// first n, so 010 uses three, 020 four and 040 all five.
const QStringList ColunasDaChave = {"competencia", "cnpj", "ug", "uo", "matricula"};

// "SELECT COUNT(*) AS total FROM <tabela> WHERE competencia = %s AND cnpj = %s ..." over the first columns
// of the key, one per value; each %s is what marca gives for the value.
QString SqlExiste(const QString &tabela, const QStringList &valores,
                  const std::function<QString(const QString &)> &marca)
{
    QStringList condicoes;
    // For example, econtas_020 with four values compares competencia, cnpj, ug and uo, joined by
    // AND, each against marca's text for its value.
    for (qsizetype i = 0; i < valores.size(); ++i)
        condicoes << ColunasDaChave[i] + QStringLiteral(" = ") + marca(valores[i]);
    return QStringLiteral("SELECT COUNT(*) AS total FROM %1 WHERE %2").arg(tabela, condicoes.join(" AND "));
}

QString SqlExisteComLiterais(const QString &tabela, const QStringList &valores)
{
    return SqlExiste(tabela, valores, [](const QString &valor) { return Q(valor); });
}

// The same statement with the values bound: one text per table, whoever is asked about.
bool existe(const QString &tabela, const QStringList &valores)
{
    QVariantList parametros;
    for (const QString &valor : valores)
        parametros << valor;
    RowSet contagem = RowSet::abrir(
        SqlExiste(tabela, valores, [](const QString &) { return QStringLiteral("?"); }), parametros);
    contagem.first();
    return contagem.inteiro(QStringLiteral("total")) > 0;
}

} // namespace

QString SqlEcontas_010(const QString &pMes)
{
    // NULLIF turns a value equal to Q(QString()) into NULL, so COALESCE falls back to kvb003's
    // column. kvb006 and kvb003 are joined without a condition, so every setor-000 row pairs with
    // each kvb003 row and DISTINCT removes repeats. Rows are ordered by management unit, CNPJ and
    // organ type.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(a.cgc, %1), b.cgc) AS cnpj,").arg(Q(QString())),
        QStringLiteral("       COALESCE (NULLIF(SUBSTRING(a.codundgestor FROM 1 FOR 6), %1), "
                       "SUBSTRING(b.codtcm FROM 1 FOR 6)) AS codundgestor,")
            .arg(Q(QString())),
        QStringLiteral("       TRIM(COALESCE(a.tipoorgao, b.tipoorgao)) AS tipoorgao"),
        QStringLiteral("  FROM kvb006%1 a,").arg(Sql::ValidarMes(pMes)),
        QStringLiteral("       kvb003 b"),
        QStringLiteral(" WHERE a.cdsetor = %1").arg(Q(QStringLiteral("000"))),
        QStringLiteral(" ORDER BY 2,1,3"),
    });
}

QString SqlEcontas_020(const QString &pSqlPadrao)
{
    // Selects distinct pairs of the six-character management and budget units of the default
    // selection, ordered by both.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT TRIM(SUBSTRING(codundgestor FROM 1 FOR 6)) AS codundgestor,"),
        QStringLiteral("       SUBSTRING(codundorca FROM 1 FOR 6) AS codundorca"),
        QStringLiteral("  FROM (") + pSqlPadrao,
        QStringLiteral("     ) t020 ORDER BY 1, 2"),
    });
}

QString SqlEcontas_030(const QString &pNumeroMes, const QString &pSqlPadrao)
{
    // Selects cargo rows whose codcargo and codvinculo match a function and system of the default
    // selection in the given quadrimestre, ordered by the trimmed budget unit (column 8) and then
    // cargo code.
    return Sql::Documentado({
        QStringLiteral("SELECT DISTINCT s.codigo,"),
        QStringLiteral("       s.descricao,      "),
        QStringLiteral("       s.tipocargo,      "),
        QStringLiteral("       s.numvagas,       "),
        QStringLiteral("       s.leicria,        "),
        QStringLiteral("       s.datcria,        "),
        QStringLiteral("       s.codtcm,         "),
        QStringLiteral("       TRIM(SUBSTRING(codundorca FROM 1 FOR 6)) AS codundorca"),
        QStringLiteral("  FROM CARGO_ECONTAS s, (") + pSqlPadrao,
        QStringLiteral("      ) T030"),
        QStringLiteral("  WHERE s.codcargo = t030.funcao   "),
        QStringLiteral("    AND s.codvinculo = t030.sistema"),
        QStringLiteral("    AND s.quadrimestre = ") + Q(pNumeroMes),
        QStringLiteral("  ORDER BY 8, 1"),
    });
}

QString SqlEcontas_040(const QString &pAno, const QString &pSqlPadrao)
{
    // The LEFT JOIN keeps staff without a matching leave, with a null dtdemissao; the join uses
    // padrao.matricula1, while the output shows padrao.matricula.
    const QStringList linhas({
        QStringLiteral("SELECT DISTINCT padrao.matricula,          "),
        QStringLiteral("       TRIM(SUBSTRING(codundgestor FROM 1 FOR 6)) AS codundgestor, "),
        QStringLiteral("       TRIM(SUBSTRING(codundorca FROM 1 FOR 6)) AS codundorca,     "),
        QStringLiteral("       nome,                               "),
        QStringLiteral("       sexo,                               "),
        QStringLiteral("       cpf,                                "),
        QStringLiteral("       dtnasc,                             "),
        QStringLiteral("       dtadmissao,                         "),
        QStringLiteral("       pispasep,                           "),
        QStringLiteral("       afast.dtinicio AS dtdemissao        "),
        QStringLiteral("  FROM (%1) padrao").arg(pSqlPadrao),
        QStringLiteral("  LEFT JOIN kvb017 afast                   "),
        QStringLiteral("    ON (afast.matricula = padrao.matricula1"),
    });
    QStringList condicoes = CondicoesAfastamento040(pAno);
    // Each condition starts with AND and extends the ON clause, so the parenthesis that closes it
    // goes after the last one.
    condicoes.last() += QLatin1Char(')');
    return Sql::Documentado(linhas + condicoes + QStringList{QStringLiteral(" ORDER BY 2, 3, 1")});
}

QString SqlEcontas_040SemJuncaoExterna(const QString &pAno, const QString &pSqlPadrao)
{
    // matricula1 is carried through both halves so the leave join can use it; the outer DISTINCT
    // drops it along with ORIGEM.
    const QString colunas =
        QStringLiteral("padrao.matricula, TRIM(SUBSTRING(codundgestor FROM 1 FOR 6)) AS codundgestor, "
                       "TRIM(SUBSTRING(codundorca FROM 1 FOR 6)) AS codundorca, nome, sexo, cpf, dtnasc, "
                       "dtadmissao, pispasep, "
                       "padrao.matricula1");
    // The partition covers every column of the inner rows except ORIGEM and dtdemissao, so the
    // rows of one selection row are compared only with each other.
    const QString linhaDaSelecao = QStringLiteral(
        "matricula, codundgestor, codundorca, nome, sexo, cpf, dtnasc, dtadmissao, pispasep, matricula1");
    QStringList condicoes = CondicoesAfastamento040(pAno);
    condicoes.last() += QLatin1Char(')');
    // Produces the rows of SqlEcontas_040 without an outer join. The UNION ALL yields every
    // selection row as ORIGEM 0 with a NULL date cast to KVB017.DTINICIO's type, plus each row
    // with a matching leave as ORIGEM 1 with the leave's start. Kept are the ORIGEM 1 rows, plus
    // the ORIGEM 0 row of any staff member whose AFASTADO is 0: staff A with leaves d1, d2 keeps
    // (A,d1) and (A,d2); staff B with none keeps (B,null).
    return Sql::Linhas(
        QStringList{
            QStringLiteral("SELECT DISTINCT matricula, codundgestor, codundorca, nome, sexo, cpf, dtnasc,"),
            QStringLiteral("       dtadmissao, pispasep, dtdemissao FROM ("),
            QStringLiteral(" SELECT j.*, MAX(ORIGEM) OVER (PARTITION BY %1) AS AFASTADO FROM (")
                .arg(linhaDaSelecao),
            QStringLiteral(
                "  SELECT 0 AS ORIGEM, %1, CAST(NULL AS TYPE OF COLUMN KVB017.DTINICIO) AS dtdemissao")
                .arg(colunas),
            QStringLiteral("    FROM (%1) padrao").arg(pSqlPadrao),
            QStringLiteral("  UNION ALL"),
            QStringLiteral("  SELECT 1, %1, afast.dtinicio FROM (%2) padrao").arg(colunas, pSqlPadrao),
            QStringLiteral("  INNER JOIN kvb017 afast ON (afast.matricula = padrao.matricula1"),
        } +
        condicoes +
        QStringList{QStringLiteral(" ) j) x WHERE ORIGEM = 1 OR AFASTADO = 0"),
                    QStringLiteral(" ORDER BY 2, 3, 1")});
}

QStringList CondicoesAfastamento040(const QString &pAno)
{
    // Selects leave rows of tipo "2" and codfol "22" whose reference year is pAno and reference
    // month is 01 to 04, each line an AND to append to an ON clause.
    return {
        QStringLiteral("        AND afast.tipo = ") + Q(QStringLiteral("2")),
        QStringLiteral("        AND afast.codfol = ") + Q(QStringLiteral("22")),
        QStringLiteral("        AND afast.anoref = ") + Q(pAno),
        QStringLiteral(" AND afast.mesref IN (%1, %2, %3, %4)")
            .arg(Q(QStringLiteral("01")), Q(QStringLiteral("02")), Q(QStringLiteral("03")),
                 Q(QStringLiteral("04"))),
    };
}

namespace {

// 042's conditions on the per-diem's date, each line starting with its AND.
QStringList CondicoesData042(const QString &pMes, const QString &pAno)
{
    // NumeroMesDoCodigo's text goes into the IN list unquoted; the year is quoted with Q.
    return {
        QStringLiteral("   AND EXTRACT(MONTH FROM datempenho) IN (%1)").arg(NumeroMesDoCodigo(pMes)),
        QStringLiteral("   AND EXTRACT(YEAR FROM datempenho) = ") + Q(pAno),
    };
}

} // namespace

QString SqlEcontas_042(const QString &pMes, const QString &pAno, const QString &pSqlPadrao)
{
    // Selects per-diem rows of staff in the default selection whose empenho date falls in the
    // month and year, ordered by the first column.
    return Sql::Documentado(QStringList{
                                QStringLiteral("SELECT *       "),
                                QStringLiteral("  FROM KVBW9927"),
                                QStringLiteral(" WHERE matricula IN (SELECT DISTINCT(matricula)"),
                                QStringLiteral("                FROM (%1))").arg(pSqlPadrao),
                            } +
                            CondicoesData042(pMes, pAno) + QStringList{QStringLiteral(" ORDER BY 1")});
}

QString SqlDiariasDoMes042(const QString &pMes, const QString &pAno)
{
    // Uses the same date conditions over every staff member; WHERE 1 = 1 lets those conditions
    // start with AND.
    return Sql::Documentado(QStringList{QStringLiteral("SELECT * FROM KVBW9927 WHERE 1 = 1")} +
                            CondicoesData042(pMes, pAno) + QStringList{QStringLiteral(" ORDER BY 1")});
}

QString SqlEcontas_042PorJuncao(const QString &pMes, const QString &pAno, const QString &pSqlPadrao)
{
    // Gives the same rows as SqlEcontas_042 through an inner join. DISTINCT on the registrations
    // stops a per-diem row from repeating when a registration appears more than once in the
    // selection.
    return Sql::Documentado(
        QStringList{
            QStringLiteral("SELECT kvbw9927.* FROM KVBW9927 kvbw9927"),
            QStringLiteral(" INNER JOIN (SELECT DISTINCT matricula FROM (%1)) selecao").arg(pSqlPadrao),
            QStringLiteral("    ON selecao.matricula = kvbw9927.matricula WHERE 1 = 1"),
        } +
        CondicoesData042(pMes, pAno) + QStringList{QStringLiteral(" ORDER BY 1")});
}

QString SqlEcontas_043(const QString &pSqlPadrao)
{
    // Puts the key columns first, then every column of the default selection through padrao.*,
    // ordered by management unit, budget unit and registration.
    return Sql::Documentado({
        QStringLiteral("SELECT matricula,                         "),
        QStringLiteral("       cgc AS cnpj,                       "),
        QStringLiteral("       TRIM(SUBSTRING(codundgestor FROM 1 FOR 6)) AS codundgestor,"),
        QStringLiteral("       TRIM(SUBSTRING(codundorca FROM 1 FOR 6)) AS codundorca,    "),
        QStringLiteral("       padrao.*                           "),
        QStringLiteral("  FROM (%1) padrao ORDER BY 3, 4, 1").arg(pSqlPadrao),
    });
}

RowSet AbrirTabelaECONTAS_010(const QString &pMes)
{
    return abrirFonte(QStringLiteral("010"), [&] { return SqlEcontas_010(pMes); });
}

RowSet AbrirTabelaECONTAS_020(const QString &pSqlPadrao)
{
    return abrirFonte(QStringLiteral("020"), [&] { return SqlEcontas_020(pSqlPadrao); });
}

RowSet AbrirTabelaECONTAS_030(const QString &pNumeroMes, const QString &pSqlPadrao)
{
    return abrirFonte(QStringLiteral("030"), [&] { return SqlEcontas_030(pNumeroMes, pSqlPadrao); });
}

RowSet AbrirTabelaECONTAS_040(const QString &pAno, const QString &pSqlPadrao)
{
    // 040 is opened in the UNION ALL and window form, not through SqlEcontas_040.
    return abrirFonte(QStringLiteral("040"),
                      [&] { return SqlEcontas_040SemJuncaoExterna(pAno, pSqlPadrao); });
}

RowSet AbrirTabelaECONTAS_042(const QString &pMes, const QString &pAno, const QString &pSqlPadrao)
{
    // 042 is opened in the join form, not through SqlEcontas_042.
    return abrirFonte(QStringLiteral("042"), [&] { return SqlEcontas_042PorJuncao(pMes, pAno, pSqlPadrao); });
}

RowSet AbrirTabelaECONTAS_043(const QString &pSqlPadrao)
{
    return abrirFonte(QStringLiteral("043"), [&] { return SqlEcontas_043(pSqlPadrao); });
}

RowSet RetornaCargosEcontas()
{
    // Opened directly rather than through abrirFonte, then left on the first row.
    RowSet cargos = RowSet::abrir(QStringLiteral("SELECT * FROM CARGO_ECONTAS"));
    cargos.first();
    return cargos;
}

QString SqlExisteEcontas_010(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG)
{
    // These return the count statement as text with the values quoted; the ValidarProximoRegistro
    // functions run the same shape with bound values.
    return SqlExisteComLiterais(QStringLiteral("econtas_010"), {pCompetencia, pCNPJ, pUG});
}

QString SqlExisteEcontas_020(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                             const QString &pUO)
{
    return SqlExisteComLiterais(QStringLiteral("econtas_020"), {pCompetencia, pCNPJ, pUG, pUO});
}

QString SqlExisteEcontas_040(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                             const QString &pUO, const QString &pMatricula)
{
    return SqlExisteComLiterais(QStringLiteral("econtas_040"), {pCompetencia, pCNPJ, pUG, pUO, pMatricula});
}

bool ValidarProximoRegistroEcontas_020(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG)
{
    // The parent check for 020: true when econtas_010 holds a row with this competencia, cnpj and
    // ug.
    return existe(QStringLiteral("econtas_010"), {pCompetencia, pCNPJ, pUG});
}

bool ValidarProximoRegistroEcontas_030(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                                       const QString &pUO)
{
    // 030's parent is an econtas_020 row with the four-column key.
    return existe(QStringLiteral("econtas_020"), {pCompetencia, pCNPJ, pUG, pUO});
}

bool ValidarProximoRegistroEcontas_040(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                                       const QString &pUO)
{
    // 040 also stands under 020, so it runs the same check as 030.
    return ValidarProximoRegistroEcontas_030(pCompetencia, pCNPJ, pUG, pUO);
}

bool ValidarProximoRegistroEcontas_041(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                                       const QString &pUO, const QString &pMatricula)
{
    // 041's parent is the econtas_040 row of the same registration, matched on all five key
    // columns.
    return existe(QStringLiteral("econtas_040"), {pCompetencia, pCNPJ, pUG, pUO, pMatricula});
}

bool ValidarProximoRegistroEcontas_042(const QString &pCompetencia, const QString &pCNPJ, const QString &pUG,
                                       const QString &pUO, const QString &pMatricula)
{
    // 042 also stands under 040, so it runs the same check as 041.
    return ValidarProximoRegistroEcontas_041(pCompetencia, pCNPJ, pUG, pUO, pMatricula);
}

} // namespace TComandosSql
