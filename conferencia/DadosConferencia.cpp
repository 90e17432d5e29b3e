#include "conferencia/DadosConferencia.h"

#include "common/uUtil.h"
#include "db/Datas.h"
#include "db/LeituraConsulta.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "econtas/EstadoEcontas.h"
#include "generation/ComandosTabelas.h"

#include <optional>

namespace {

constexpr int PagamentoMensal = 1; // TIPOPAGTO; 2 and 3 are the 13th salary's advance and final

const QString BrutoDoPagamento =
    QStringLiteral("COALESCE(REMUNBASE, 0) + COALESCE(TOTGRATFUNC, 0) + COALESCE(TOTOUTREMU, 0)");

// The cells of the current row by column name; each column is looked up once per statement.
class Celulas {
public:
    explicit Celulas(const LeituraConsulta &leitura) : m_leitura(leitura) {}
    QString texto(const QString &campo) { return valor(campo).toString(); }
    QDate dia(const QString &campo)
    {
        const QVariant v = valor(campo);
        return v.isNull() ? QDate() : DiasParaData(VariantParaDias(v));
    }
    Dinheiro dinheiro(const QString &campo) { return Dinheiro::deVariant(valor(campo)); }
    int inteiro(const QString &campo) { return valor(campo).toInt(); }

private:
    QVariant valor(const QString &campo)
    {
        auto achada = m_indices.constFind(campo);
        if (achada == m_indices.constEnd())
            achada = m_indices.insert(campo, m_leitura.indice(campo));
        return m_leitura.valor(*achada);
    }
    const LeituraConsulta &m_leitura;
    QHash<QString, int> m_indices;
};

// Runs the statement and hands each row's cells to porLinha.
void Percorrer(const QString &sql, const QVariantList &valores,
               const std::function<void(Celulas &)> &porLinha)
{
    std::optional<Celulas> celulas;
    PercorrerConsulta(sql, valores, [&](const LeituraConsulta &leitura) {
        if (!celulas)
            celulas.emplace(leitura);
        porLinha(*celulas);
    });
}

// The staff, each with his payments added up in the same statement.
void LerServidores(CompetenciaEnviada &c, bool completa)
{
    const QString documentos = completa ? QStringLiteral("s.CPF, s.PISPASEP, s.DTNASC, ") : QString();
    const QString sql =
        QStringLiteral("SELECT s.CNPJ, s.UG, s.UO, s.MATRICULA, s.NOME, s.DTADMISSAO, s.DTDEMISSAO, %1"
                       "p.BRUTO, p.BRUTOMENSAL, p.DESCONTOS, p.CODCARGO FROM ECONTAS_040 s LEFT JOIN ("
                       "SELECT CNPJ, UG, UO, MATRICULA, SUM(%2) AS BRUTO, "
                       "SUM(CASE WHEN TIPOPAGTO = %3 THEN %2 ELSE 0 END) AS BRUTOMENSAL, "
                       "SUM(COALESCE(TOTDESC, 0)) AS DESCONTOS, MIN(CODCARGO) AS CODCARGO "
                       "FROM ECONTAS_041 WHERE COMPETENCIA = ? GROUP BY CNPJ, UG, UO, MATRICULA) p "
                       "ON p.CNPJ = s.CNPJ AND p.UG = s.UG AND p.UO = s.UO AND p.MATRICULA = s.MATRICULA "
                       "WHERE s.COMPETENCIA = ? ORDER BY s.UG, s.UO, s.MATRICULA")
            .arg(documentos, BrutoDoPagamento)
            .arg(PagamentoMensal);
    Percorrer(sql, {c.competencia, c.competencia}, [&c, completa](Celulas &linha) {
        ServidorEnviado s;
        s.cnpj = linha.texto(QStringLiteral("CNPJ"));
        s.ug = linha.texto(QStringLiteral("UG"));
        s.uo = linha.texto(QStringLiteral("UO"));
        s.matricula = linha.texto(QStringLiteral("MATRICULA"));
        s.nome = linha.texto(QStringLiteral("NOME"));
        s.admissao = linha.dia(QStringLiteral("DTADMISSAO"));
        s.demissao = linha.dia(QStringLiteral("DTDEMISSAO"));
        if (completa) {
            s.cpf = linha.texto(QStringLiteral("CPF"));
            s.pispasep = linha.texto(QStringLiteral("PISPASEP"));
            s.nascimento = linha.dia(QStringLiteral("DTNASC"));
        }
        s.bruto = linha.dinheiro(QStringLiteral("BRUTO"));
        s.brutoMensal = linha.dinheiro(QStringLiteral("BRUTOMENSAL"));
        s.descontos = linha.dinheiro(QStringLiteral("DESCONTOS"));
        s.codcargo = linha.texto(QStringLiteral("CODCARGO"));
        c.servidores.append(s);
    });
}

// Only the payments whose totals are not what their items add up to; a payment without items adds up
// to zero.
void LerDivergentes(CompetenciaEnviada &c)
{
    QStringList somas, colunas, diferencas;
    for (const ColunaTotal &t : ColunasTotais()) {
        const QString coluna = QLatin1String(t.coluna);
        somas << QStringLiteral("%1 AS %2").arg(QLatin1String(t.somaDosItens), coluna);
        colunas << QStringLiteral("COALESCE(p.%1, 0) AS %1, COALESCE(i.%1, 0) AS ITENS_%1").arg(coluna);
        diferencas << QStringLiteral("COALESCE(p.%1, 0) <> COALESCE(i.%1, 0)").arg(coluna);
    }
    const QString sql =
        QStringLiteral("SELECT p.CNPJ, p.UG, p.UO, p.MATRICULA, p.TIPOPAGTO, p.DTPAGTO, %1 "
                       "FROM ECONTAS_041 p LEFT JOIN (SELECT CNPJ, UG, UO, MATRICULA, TIPOPAGTO, DTPAGTO, %2 "
                       "FROM ECONTAS_043 WHERE COMPETENCIA = ? GROUP BY 1, 2, 3, 4, 5, 6) i "
                       "ON i.CNPJ = p.CNPJ AND i.UG = p.UG AND i.UO = p.UO AND i.MATRICULA = p.MATRICULA "
                       "AND i.TIPOPAGTO = p.TIPOPAGTO AND i.DTPAGTO IS NOT DISTINCT FROM p.DTPAGTO "
                       "WHERE p.COMPETENCIA = ? AND (%3) "
                       "ORDER BY p.UG, p.UO, p.MATRICULA, p.TIPOPAGTO, p.DTPAGTO")
            .arg(colunas.join(QStringLiteral(", ")), somas.join(QStringLiteral(", ")),
                 diferencas.join(QStringLiteral(" OR ")));
    Percorrer(sql, {c.competencia, c.competencia}, [&c](Celulas &linha) {
        PagamentoDivergente p;
        p.ug = linha.texto(QStringLiteral("UG"));
        p.uo = linha.texto(QStringLiteral("UO"));
        p.matricula = linha.texto(QStringLiteral("MATRICULA"));
        p.chaveServidor = ChaveServidor(linha.texto(QStringLiteral("CNPJ")), p.ug, p.uo, p.matricula);
        p.descricao = DescricaoDoPagamento(linha.inteiro(QStringLiteral("TIPOPAGTO")),
                                           linha.dia(QStringLiteral("DTPAGTO")));
        for (const ColunaTotal &t : ColunasTotais()) {
            const QString coluna = QLatin1String(t.coluna);
            p.enviado.*t.campo = linha.dinheiro(coluna);
            p.itens.*t.campo = linha.dinheiro(QStringLiteral("ITENS_") + coluna);
        }
        c.divergentes.append(p);
    });
}

// The staff members of 041, 042 and 043 rows that have no record 040 in the same unit, once per table.
void LerSemServidor(CompetenciaEnviada &c)
{
    QStringList partes;
    QVariantList valores;
    for (const int registro : {41, 42, 43}) {
        partes << QStringLiteral("SELECT %1 AS REGISTRO, CNPJ, UG, UO, MATRICULA FROM ECONTAS_0%1 "
                                 "WHERE COMPETENCIA = ?")
                      .arg(registro);
        valores << c.competencia;
    }
    valores << c.competencia;
    const QString sql =
        QStringLiteral("SELECT REGISTRO, UG, UO, MATRICULA FROM (%1) x WHERE NOT EXISTS (SELECT 1 FROM "
                       "ECONTAS_040 s WHERE s.COMPETENCIA = ? AND s.CNPJ = x.CNPJ AND s.UG = x.UG AND "
                       "s.UO = x.UO AND s.MATRICULA = x.MATRICULA) ORDER BY UG, UO, MATRICULA, REGISTRO")
            .arg(partes.join(QStringLiteral(" UNION ")));
    Percorrer(sql, valores, [&c](Celulas &linha) {
        c.semServidor.append({QStringLiteral("ECONTAS_0%1").arg(linha.inteiro(QStringLiteral("REGISTRO"))),
                              linha.texto(QStringLiteral("UG")), linha.texto(QStringLiteral("UO")),
                              linha.texto(QStringLiteral("MATRICULA"))});
    });
}

void LerUnidadesECargos(CompetenciaEnviada &c)
{
    Percorrer(QStringLiteral("SELECT CNPJ, UG, DESCRICAO FROM ECONTAS_010 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  const QString ug = linha.texto(QStringLiteral("UG"));
                  c.unidadesGestoras.insert(ug, linha.texto(QStringLiteral("DESCRICAO")));
                  c.cnpjDasUnidadesGestoras.insert(ug, linha.texto(QStringLiteral("CNPJ")));
              });
    Percorrer(QStringLiteral("SELECT UG, UO, DESCRICAO FROM ECONTAS_020 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  c.unidadesOrcamentarias.insert(linha.texto(QStringLiteral("UG")) + QLatin1Char('|') +
                                                     linha.texto(QStringLiteral("UO")),
                                                 linha.texto(QStringLiteral("DESCRICAO")));
              });
    Percorrer(QStringLiteral("SELECT UG, UO, CODIGO, DESCRICAO FROM ECONTAS_030 WHERE COMPETENCIA = ?"),
              {c.competencia}, [&c](Celulas &linha) {
                  c.cargos.insert(linha.texto(QStringLiteral("UG")) + QLatin1Char('|') +
                                      linha.texto(QStringLiteral("UO")) + QLatin1Char('|') +
                                      linha.texto(QStringLiteral("CODIGO")),
                                  linha.texto(QStringLiteral("DESCRICAO")));
              });
}

// The sheets of the month that pay: the month's own, the complementary sheets chosen for it and the
// 13th-salary sheets that exist.
QStringList FolhasQuePagam(const TEstadoEcontas &estado)
{
    QStringList folhas{estado.mes_cadastro};
    const RowSet escolhidas =
        RowSet::abrir(QStringLiteral("SELECT MES FROM KVB020 WHERE ANO = ? AND NUMMES = ? AND GERAL = 'T'"),
                      {estado.ano_folha, estado.numero_mes_selecionado});
    for (int l = 0; l < escolhidas.quantidadeLinhas(); ++l)
        folhas << escolhidas.textoEm(l, 0);
    // The 13th-salary sheets of the month: its letter, then Y or Z and a digit.
    const RowSet tabelas = RowSet::abrir(
        QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH ?"),
        {QStringLiteral("KVBDXX02") + LetraDoMes(estado.mes_cadastro)});
    for (int l = 0; l < tabelas.quantidadeLinhas(); ++l) {
        const QString folha = tabelas.textoEm(l, 0).mid(8);
        if (Sql::EhCodigoFolhaExtra(folha) && folha.at(1) != QLatin1Char('C'))
            folhas << folha;
    }
    QStringList existentes;
    for (const QString &folha : folhas)
        if (!existentes.contains(folha) && (Sql::EhCodigoMes(folha) || Sql::EhCodigoFolhaExtra(folha)) &&
            TComandosSql::VerificaSeTabelaExiste(QStringLiteral("KVBDXX02") + folha))
            existentes << folha;
    return existentes;
}

} // namespace

QString DescricaoDoPagamento(int tipo, const QDate &dia)
{
    const QString quando = dia.isValid() ? dia.toString(QStringLiteral(" dd/MM/yyyy")) : QString();
    switch (tipo) {
    case 2:
        return QStringLiteral("13º adiantamento") + quando;
    case 3:
        return QStringLiteral("13º final") + quando;
    default:
        return QStringLiteral("mensal") + quando;
    }
}

QString ChaveServidor(const QString &cnpj, const QString &ug, const QString &uo, const QString &matricula)
{
    return cnpj + QLatin1Char('|') + ug + QLatin1Char('|') + uo + QLatin1Char('|') +
           SemBrancosFinais(matricula);
}

QString CompetenciaEnviada::descricaoDoCargo(const QString &ug, const QString &uo,
                                             const QString &codigo) const
{
    return cargos.value(ug + QLatin1Char('|') + uo + QLatin1Char('|') + codigo);
}

const std::array<ColunaTotal, 6> &ColunasTotais()
{
    static const std::array<ColunaTotal, 6> colunas = {{
        {"REMUNBASE", "SUM(CASE WHEN TIPOGRAT = 99 THEN VALOR ELSE 0 END)",
         &TotaisPagamento::remuneracaoBase},
        {"TOTGRATFUNC", "SUM(CASE WHEN TIPOGRAT = 0 THEN VALOR ELSE 0 END)", &TotaisPagamento::gratificacoes},
        {"TOTOUTREMU", "SUM(CASE WHEN TIPOGRAT = 1 THEN VALOR ELSE 0 END)",
         &TotaisPagamento::outrasRemuneracoes},
        {"TOTDESC", "SUM(CASE WHEN DESCONTO = 'T' THEN VALOR ELSE 0 END)", &TotaisPagamento::descontos},
        // K8, or W1 when the payment has no K8.
        {"CONTRIBPREV",
         "COALESCE(NULLIF(SUM(CASE WHEN CODEVENTO = 'K8' THEN VALOR ELSE 0 END), 0), "
         "SUM(CASE WHEN CODEVENTO = 'W1' THEN VALOR ELSE 0 END))",
         &TotaisPagamento::contribuicao},
        {"IRRF", "SUM(CASE WHEN CODEVENTO = 'K9' THEN VALOR ELSE 0 END)", &TotaisPagamento::irrf},
    }};
    return colunas;
}

CompetenciaEnviada LerCompetenciaEnviada(const QString &competencia, bool completa)
{
    CompetenciaEnviada c;
    c.competencia = competencia;
    LerServidores(c, completa);
    LerUnidadesECargos(c);
    if (completa) {
        LerDivergentes(c);
        LerSemServidor(c);
    }
    return c;
}

QHash<QString, Dinheiro> ProventosDaFolha(const TEstadoEcontas &estado)
{
    QStringList partes;
    const QStringList folhas = FolhasQuePagam(estado);
    if (folhas.isEmpty())
        return {};
    for (const QString &folha : folhas)
        partes << QStringLiteral("SELECT MATRICULA, TOTPROV FROM KVBDXX02%1 WHERE ATIVO = 'T'")
                      .arg(Sql::ValidarFolha(folha));
    QHash<QString, Dinheiro> proventos;
    Percorrer(QStringLiteral("SELECT MATRICULA, SUM(TOTPROV) AS TOTPROV FROM (%1) f GROUP BY MATRICULA")
                  .arg(partes.join(QStringLiteral(" UNION ALL "))),
              {}, [&proventos](Celulas &linha) {
                  proventos.insert(SemBrancosFinais(linha.texto(QStringLiteral("MATRICULA"))),
                                   linha.dinheiro(QStringLiteral("TOTPROV")));
              });
    return proventos;
}

QHash<QString, QDate> DemissoesRegistradas()
{
    QHash<QString, QDate> demissoes;
    Percorrer(QStringLiteral("SELECT MATRICULA, MAX(DTINICIO) AS DTINICIO FROM KVB017 WHERE TIPO = '2' "
                             "GROUP BY MATRICULA"),
              {}, [&demissoes](Celulas &linha) {
                  demissoes.insert(SemBrancosFinais(linha.texto(QStringLiteral("MATRICULA"))),
                                   linha.dia(QStringLiteral("DTINICIO")));
              });
    return demissoes;
}
