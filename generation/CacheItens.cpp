/*
 * Answers per-staff questions of a payroll generation from sets loaded once. On the first call for
 * its key (a sheet, a month, a month and year, or a RowSet's address), each method runs one
 * statement covering every staff member. It groups the rows into a hash by registration or code
 * with trailing blanks removed, keeps that hash in a member, and from then on answers from memory.
 * Lookups trim the asked registration the same way, so "123 " and "123" meet. Entries are never
 * removed, so a set reflects the rows present at its first load.
 */
#include "generation/CacheItens.h"

#include "common/Falha.h"
#include "db/ComoOBanco.h"
#include "db/Sql.h"
#include "generation/ComandosItens.h"
#include "generation/EscritosGeracao.h"

namespace {

// The slot statement grouped for every staff member at once: the same UNION (equal rows of one staff
// member still count once), summed per registration and event code. uniao: the parts that hold a code.
QString SqlSomasPorMatricula(const QString &uniao)
{
    // Ordering by registration and code makes each staff member's list come out in increasing code
    // order, because rows are appended as read.
    return Sql::Documentado({
        QStringLiteral("SELECT matricula, codigo, SUM(valor) AS valor"),
        QStringLiteral("  FROM (%1)").arg(uniao),
        QStringLiteral(" WHERE (CODIGO <> ") + Sql::Q(QString()) + ")",
        QStringLiteral(" GROUP BY MATRICULA, CODIGO"),
        QStringLiteral(" ORDER BY MATRICULA, CODIGO"),
    });
}

} // namespace

const QList<SomaEvento> &TCacheItens::somasDosSlots(const QString &folha, const QStringList &complementares,
                                                    const QString &matricula)
{
    static const QList<SomaEvento> nenhuma;
    // The cache key joins the sheet and its complementary sheets: "05" with {"13", "14"} gives
    // "05|13,14".
    const QString folhas = folha + QLatin1Char('|') + complementares.join(QLatin1Char(','));
    auto conjunto = m_somas.find(folhas);
    if (conjunto == m_somas.end()) {
        QHash<QString, QList<SomaEvento>> porMatricula;
        RowSet linhas =
            RowSet::abrir(SqlSomasPorMatricula(TComandosSql::SqlSlotsComCodigo(folha, complementares)));
        for (linhas.first(); !linhas.eof(); linhas.next())
            porMatricula[SemBrancosFinais(linhas.texto(QStringLiteral("MATRICULA")))].append(
                {linhas.texto(QStringLiteral("CODIGO")), linhas.dinheiro(QStringLiteral("VALOR"))});
        conjunto = m_somas.insert(folhas, porMatricula);
    }
    const auto somas = conjunto->constFind(SemBrancosFinais(matricula));
    // A staff member with no slots gets the shared static empty list, so there is still a list to
    // read.
    return somas == conjunto->constEnd() ? nenhuma : *somas;
}

DefinicaoEvento TCacheItens::definicaoEvento(const QString &mes, const QString &codigo)
{
    auto eventos = m_definicoes.find(mes);
    if (eventos == m_definicoes.end()) {
        QHash<QString, DefinicaoEvento> porCodigo;
        RowSet linhas =
            RowSet::abrir(QStringLiteral("SELECT CODIGO, TIPOGRAT, NUMGRAT, NATUREZA FROM KVB010%1")
                              .arg(Sql::ValidarFolha(mes)));
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            const QString chave = SemBrancosFinais(linhas.texto(QStringLiteral("CODIGO")));
            // Rows with a null code are skipped, and the first row of each trimmed code wins;
            // later duplicates are ignored.
            if (!linhas.nulo(QStringLiteral("CODIGO")) && !porCodigo.contains(chave))
                porCodigo.insert(chave, {linhas.texto(QStringLiteral("TIPOGRAT")),
                                         linhas.texto(QStringLiteral("NUMGRAT")),
                                         linhas.texto(QStringLiteral("NATUREZA"))});
        }
        eventos = m_definicoes.insert(mes, porCodigo);
    }
    // An unknown code gives a default DefinicaoEvento with all three fields empty.
    return eventos->value(SemBrancosFinais(codigo));
}

QString TCacheItens::licencaGestante(const QString &mes, const QString &ano, const QString &matricula)
{
    const QString chaveMes = mes + '|' + ano;
    auto licencas = m_licencas.find(chaveMes);
    if (licencas == m_licencas.end()) {
        QHash<QString, QString> porMatricula;
        comPrefixo(QStringLiteral("ERRO ao verificar se servidor está de Licença Maternidade!"), [&] {
            RowSet linhas = RowSet::abrir(TComandosSql::SqlLicencasDoMes(mes, ano));
            // Rows "03", "14", "07" for one staff member leave "14": "03" is stored first, "14"
            // replaces it, and "07" replaces neither an existing entry nor a "14".
            for (linhas.first(); !linhas.eof(); linhas.next()) {
                const QString chave = SemBrancosFinais(linhas.texto(QStringLiteral("MATRICULA")));
                const QString codigo = linhas.texto(QStringLiteral("CODIGO"));
                // the first leave of the staff member, unless a later one is maternity leave
                if (!porMatricula.contains(chave) || codigo == QLatin1String("14"))
                    if (porMatricula.value(chave) != QLatin1String("14"))
                        porMatricula.insert(chave, codigo);
            }
        });
        licencas = m_licencas.insert(chaveMes, porMatricula);
    }
    // A staff member without a leave row gets an empty string.
    return licencas->value(SemBrancosFinais(matricula));
}

std::optional<int> TCacheItens::fundeb(const QString &mes, const QString &matricula)
{
    auto marcacao = m_fundeb.find(mes);
    if (marcacao == m_fundeb.end()) {
        Fundeb nova;
        const QString folha = Sql::ValidarMes(mes);
        RowSet pessoal = RowSet::abrir(
            QStringLiteral("SELECT matricula, cdsecreta||cdsetor AS lotacao FROM KVB001%1").arg(folha));
        // Every personnel row adds one entry, so a staff member with two rows in the month has two
        // lotacoes. A null lotacao is kept as a null string to tell it apart from a present one.
        for (pessoal.first(); !pessoal.eof(); pessoal.next())
            nova.lotacoesPorMatricula[SemBrancosFinais(pessoal.texto(QStringLiteral("MATRICULA")))].append(
                pessoal.nulo(QStringLiteral("LOTACAO"))
                    ? QString()
                    : SemBrancosFinais(pessoal.texto(QStringLiteral("LOTACAO"))));
        RowSet lotacoes = RowSet::abrir(
            QStringLiteral("SELECT cdsecreta||cdsetor AS lotacao, fundebecontas FROM KVB006%1").arg(folha));
        for (lotacoes.first(); !lotacoes.eof(); lotacoes.next()) {
            if (lotacoes.nulo(QStringLiteral("LOTACAO")))
                continue;
            const QString lotacao = SemBrancosFinais(lotacoes.texto(QStringLiteral("LOTACAO")));
            // Only the first row of each lotacao counts.
            if (!nova.fundebPorLotacao.contains(lotacao))
                nova.fundebPorLotacao.insert(lotacao, lotacoes.texto(QStringLiteral("FUNDEBECONTAS")));
        }
        marcacao = m_fundeb.insert(mes, nova);
    }
    const QStringList lotacoes = marcacao->lotacoesPorMatricula.value(SemBrancosFinais(matricula));
    // Several personnel rows give no answer, leaving the decision to the statement.
    if (lotacoes.size() > 1)
        return std::nullopt;
    // No personnel row, or a null lotacao, counts as 1. Otherwise the result is 2 only when the
    // lotacao's fundebecontas is exactly "T", and 1 for any other value or for a lotacao missing
    // from the table.
    if (lotacoes.isEmpty() || lotacoes.first().isNull())
        return 1;
    const auto fundeb = marcacao->fundebPorLotacao.constFind(lotacoes.first());
    return fundeb != marcacao->fundebPorLotacao.constEnd() && *fundeb == QLatin1String("T") ? 2 : 1;
}

const QList<int> &TCacheItens::linhasDaMatricula(const RowSet &conjunto, const QString &matricula)
{
    static const QList<int> nenhuma;
    // Indexes are keyed by the set's address and built from the rows it holds at the first call. A
    // set without a MATRICULA column gets an empty index, so every lookup gives the empty list.
    auto indice = m_linhas.find(&conjunto);
    if (indice == m_linhas.end()) {
        QHash<QString, QList<int>> porMatricula;
        const int coluna = conjunto.indiceCampo(QStringLiteral("MATRICULA"));
        for (int linha = 0; coluna >= 0 && linha < conjunto.quantidadeLinhas(); ++linha)
            porMatricula[SemBrancosFinais(conjunto.textoEm(linha, coluna))].append(linha);
        indice = m_linhas.insert(&conjunto, porMatricula);
    }
    const auto linhas = indice->constFind(SemBrancosFinais(matricula));
    return linhas == indice->constEnd() ? nenhuma : *linhas;
}

const QStringList &TCacheItens::folhasDoConjunto(const RowSet &conjunto)
{
    auto folhas = m_folhas.find(&conjunto);
    if (folhas == m_folhas.end()) {
        QStringList codigos;
        const int coluna = conjunto.indiceCampo(QStringLiteral("MES"));
        // Empty codes are left out, and each code is kept once, at its first row.
        for (int linha = 0; coluna >= 0 && linha < conjunto.quantidadeLinhas(); ++linha) {
            const QString codigo = conjunto.textoEm(linha, coluna);
            if (!codigo.isEmpty() && !codigos.contains(codigo))
                codigos << codigo;
        }
        folhas = m_folhas.insert(&conjunto, codigos);
    }
    return *folhas;
}

const QSet<QString> &TCacheItens::codigosFixos(const QString &folha)
{
    const auto feito = m_fixos.constFind(folha);
    if (feito != m_fixos.cend())
        return *feito;
    // The first call for a sheet loads its codes and stores them; the returned reference points
    // into m_fixos.
    return *m_fixos.insert(folha, TComandosSql::CodigosFixos(folha));
}

namespace {

QString ChaveGestante(const QString &matricula, const QString &evento)
{
    // The 0x1f control character separates the parts, so registration "1" with event "23" and
    // registration "12" with event "3" give different keys.
    return SemBrancosFinais(matricula) + QChar(0x1f) + SemBrancosFinais(evento);
}

QString ChaveGestanteSolta(const QString &matricula, const QString &evento)
{
    return TextoSemCaixaNemAcento(matricula) + QChar(0x1f) + TextoSemCaixaNemAcento(evento);
}

} // namespace

const QList<ValorGestante> *TCacheItens::valoresGestante(const QString &ano, const QString &folha,
                                                         const QString &matricula, const QString &evento)
{
    static const QList<ValorGestante> nenhum;
    const QString chaveFolha = ano + QLatin1Char('|') + folha;
    auto daFolha = m_gestantes.find(chaveFolha);
    if (daFolha == m_gestantes.end()) {
        GestantesDaFolha nova;
        RowSet linhas = TComandosSql::AbrirValoresGestanteDaFolha(ano, folha);
        for (linhas.first(); !linhas.eof(); linhas.next()) {
            // NULL equals nothing in the engine's comparison: such a row answers no lookup
            if (linhas.nulo(QStringLiteral("MATRICULA")) || linhas.nulo(QStringLiteral("EVENTO")))
                continue;
            const QString registro = linhas.texto(QStringLiteral("MATRICULA"));
            const QString codigo = linhas.texto(QStringLiteral("EVENTO"));
            const QString chave = ChaveGestante(registro, codigo);
            const QString solta = ChaveGestanteSolta(registro, codigo);
            // A loose key already bound to another exact key is marked ambiguous. Rows "ab" and
            // "AB" of one event share a loose key but not an exact one.
            if (nova.chavePorSolta.value(solta, chave) != chave)
                nova.soltasAmbiguas.insert(solta);
            nova.chavePorSolta.insert(solta, chave);
            nova.porChave[chave].append({codigo, linhas.dinheiro(QStringLiteral("VALOR"))});
        }
        daFolha = m_gestantes.insert(chaveFolha, nova);
    }
    const QString chave = ChaveGestante(matricula, evento);
    const QString solta = ChaveGestanteSolta(matricula, evento);
    // An ambiguous loose key, or one bound to an exact key other than the one asked, gives null so
    // the caller runs the statement. Asking "AB" when only "ab" was loaded returns null, since a
    // collation could match them.
    if (daFolha->soltasAmbiguas.contains(solta) || daFolha->chavePorSolta.value(solta, chave) != chave)
        return nullptr;
    const auto valores = daFolha->porChave.constFind(chave);
    // A key with no rows and no ambiguity gives the shared empty list, not null.
    return valores == daFolha->porChave.constEnd() ? &nenhum : &*valores;
}
