/*
 * Builds and stores the 041 payment record for one person and payment type. The items already
 * written for that payment are fetched through contexto.consultas and summed into the record's
 * totals. The record is then updated or inserted, but only when its 040 record exists. Gravar041
 * reads the person from estado.Econtas043 and the unit codes from estado.Econtas010 and
 * EContas020, so those row sets must be on the right rows before InsereArquivo041 is called. Every
 * call ends by advancing the R041 progress step, whether a record was written or skipped.
 */
#include "generation/ComandosPagamento.h"

#include "common/Falha.h"
#include "common/Operador.h"
#include "common/Progresso.h"
#include "common/uUtil.h"
#include "db/ComoOBanco.h"
#include "db/Sql.h"
#include "dominio/Pagamentos.h"
#include "econtas/EstadoEcontas.h"
#include "generation/ComandosFontes.h"
#include "generation/ContextoGeracao.h"

namespace TComandosSql {

// The items of one payment as stored (NULL bonus type and number as -1).
QList<TEContas43> ItensDoConjunto(RowSet &itens)
{
    QList<TEContas43> lista;
    // Walks the rows from first to eof, so the row set is left at eof afterwards.
    for (itens.first(); !itens.eof(); itens.next()) {
        TEContas43 item;
        item.Setmatricula(itens.texto(QStringLiteral("MATRICULA")));
        item.Setdtpagto(itens.data(QStringLiteral("DTPAGTO")));
        item.Setcodevento(itens.texto(QStringLiteral("CODEVENTO")));
        item.Settipograt(itens.nulo(QStringLiteral("TIPOGRAT")) ? -1
                                                                : itens.inteiro(QStringLiteral("TIPOGRAT")));
        item.Setcodgrat(itens.nulo(QStringLiteral("CODGRAT")) ? -1
                                                              : itens.inteiro(QStringLiteral("CODGRAT")));
        item.Setvalor(itens.dinheiro(QStringLiteral("VALOR")));
        item.Setdesconto(itens.texto(QStringLiteral("DESCONTO")));
        lista.append(item);
    }
    return lista;
}

namespace {

// Adds the value of every item the filter accepts, starting from a default Dinheiro. An empty
// list, or no match, returns that default unchanged.
template <typename Filtro> Dinheiro Soma(const QList<TEContas43> &itens, Filtro aceita)
{
    Dinheiro soma;
    for (const TEContas43 &item : itens)
        if (aceita(item))
            soma += item.valor();
    return soma;
}

Dinheiro SomaDoEvento(const QList<TEContas43> &itens, const QString &codigo)
{
    // Only codevento passes through SemBrancosFinais before the comparison; the code argument is
    // compared as given.
    return Soma(itens, [&](const TEContas43 &i) { return SemBrancosFinais(i.codevento()) == codigo; });
}

Dinheiro SomaDoTipo(const QList<TEContas43> &itens, int tipograt)
{
    // Items stored with a NULL bonus type carry -1 (see ItensDoConjunto), so they never count
    // toward a type other than -1.
    return Soma(itens, [&](const TEContas43 &i) { return i.tipograt() == tipograt; });
}

void Totalizar(TEContas41 &r, const QList<TEContas43> &itens)
{
    using namespace RegraDosTotais;
    r.Setremunbase(SomaDoTipo(itens, TipoGratRemuneracaoBase));
    r.Settotgratfunc(SomaDoTipo(itens, TipoGratGratificacoes));
    r.Settotoutremu(SomaDoTipo(itens, TipoGratOutrasRemuneracoes));
    // Discounts are selected by the desconto mark alone, whatever their bonus type, so one item
    // can count both in a type total and in totdesc.
    r.Settotdesc(Soma(itens, [](const TEContas43 &i) { return i.desconto() == MarcaDeDesconto; }));
    const Dinheiro previdencia = SomaDoEvento(itens, EventoPrevidencia);
    // When no item carries EventoPrevidencia (the sum is zero), the contribution is taken from
    // EventoPrevidenciaSemK8 instead.
    r.Setcontribprev(previdencia.eZero() ? SomaDoEvento(itens, EventoPrevidenciaSemK8) : previdencia);
    r.Setirrf(SomaDoEvento(itens, EventoIrrf));
}

void Avancar041()
{
    // Called on every exit of Gravar041, so the progress count moves once per person and type even
    // when nothing is written.
    Operador().progresso().avancarRegistro(TProgresso::R041);
    ProcessarEventosNoLaco();
}

void Gravar041(TEstadoEcontas &estado, TContextoGeracao &contexto, int pTipo, const QString &data)
{
    MostrarStatusNoLaco(QStringLiteral("Geração do Econtas - arquivo 041"));
    // The current row of Econtas043 is the person being processed; its matricula, dependents,
    // situation and process number are all read from it.
    const RowSet &pessoa = estado.Econtas043;
    const QString cnpj = estado.Econtas010.texto(QStringLiteral("CNPJ"));
    // mid(1, 5) keeps the second to sixth characters, e.g. "0123456" gives "12345".
    const QString ug = estado.Econtas010.texto(QStringLiteral("codundgestor")).mid(1, 5);
    const QString uo = estado.EContas020.texto(QStringLiteral("codundorca")).mid(1, 5);
    const QString matricula = pessoa.texto(QStringLiteral("matricula"));

    TEContas41 r;
    r.Setcompetencia(estado.competencia);
    r.Setcnpj(cnpj);
    r.Setug(ug);
    r.Setuo(uo);
    r.Setmatricula(matricula);
    r.Settipopagto(pTipo);
    // The key fields are set on r first because itensDoPagamento reads competencia, cnpj, ug, uo,
    // matricula and tipopagto from r.
    const QList<TEContas43> itens = contexto.consultas->itensDoPagamento(r, estado.dataPagamento);
    // No item, or a first item with a blank registration, means there is no payment of this type:
    // nothing is written.
    if (itens.isEmpty() || itens.first().matricula().trimmed().isEmpty()) {
        Avancar041();
        return;
    }
    MostrarStatusNoLaco(
        QStringLiteral("Geração do Econtas - arquivo 041 %1 %2 %3").arg(matricula).arg(pTipo).arg(data));

    // The payment date comes from the first item; all items share it through the date filter of
    // the query.
    r.Setdtpagto(itens.first().dtpagto());
    Totalizar(r, itens);
    const QString dependentes = pessoa.texto(QStringLiteral("NUMDEPIR"));
    // A blank dependent count becomes 0 rather than being converted from text.
    r.Setdepir(dependentes.trimmed().isEmpty() ? 0 : TextoParaInteiro(dependentes));
    const std::optional<int> fundeb = contexto.consultas->fundeb(estado.mes_cadastro, matricula);
    // The cached FUNDEB class is used when present; otherwise the class is queried from the
    // database for the person's department.
    r.Setfundeb(fundeb ? *fundeb : FundebDaMatricula(estado.mes_cadastro, matricula));
    r.Setsituacao(TextoParaInteiro(pessoa.texto(QStringLiteral("paramtcm"))));
    r.Setcodcargo(RetornaCodigoCargo(estado));
    r.Setnumproc(pessoa.texto(QStringLiteral("NUMPROC_PA")));

    // This is read before ExisteRegistro040, which may flush pending inserts to the database.
    const bool existe = contexto.consultas->pagamentoEscrito(r, estado.dataPagamento);
    // A payment whose 040 record exists neither in memory nor in the database is silently skipped.
    if (ExisteRegistro040(contexto, r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula())) {
        if (existe) {
            contexto.controlador.Atualizar_041(r);
        } else {
            contexto.controlador.InserirEcontas_041(r);
            // Only inserts are registered in contexto.escritos, so a later tem041 on the same key
            // reports the record as written and leads to an update.
            contexto.escritos.registrar041(r);
        }
    }
    Avancar041();
}

} // namespace

bool ExisteRegistro040(TContextoGeracao &contexto, const QString &pCompetencia, const QString &pCNPJ,
                       const QString &pUG, const QString &pUO, const QString &pMatricula)
{
    if (contexto.consultas->registro040Escrito(pCompetencia, pCNPJ, pUG, pUO, pMatricula))
        return true;
    // Pending inserts are flushed first so that the database check also sees 040 records queued in
    // this run.
    contexto.controlador.DescarregarInsercoes();
    return ValidarProximoRegistroEcontas_041(pCompetencia, pCNPJ, pUG, pUO, pMatricula);
}

void InsereArquivo041(TEstadoEcontas &estado, TContextoGeracao &contexto, int pTipo)
{
    // The dd.MM.yyyy text is used only in the status message.
    const QString data = estado.dataPagamento.toString(QStringLiteral("dd.MM.yyyy"));
    // Any failure inside Gravar041 is run under comPrefixo with the 041 error text.
    comPrefixo(QStringLiteral("ERRO ao persistir registro do Econtas 041!"),
               [&] { Gravar041(estado, contexto, pTipo, data); });
}

RowSet ConsultaDetalhamentoDasGratificacoes(const QString &pCompetencia, const QString &pCNPJ,
                                            const QString &pUG, const QString &pUO, const QString &pMatricula,
                                            const QString &pDTPAGTO, int pTipopagto)
{
    // Matches all seven key columns. tipopagto is turned into text and passed through Sql::Q like
    // the other keys.
    return RowSet::abrir(Sql::Documentado({
        QStringLiteral("SELECT * "),
        QStringLiteral(" FROM ECONTAS_043"),
        QStringLiteral("WHERE competencia = ") + Sql::Q(pCompetencia),
        QStringLiteral("  AND cnpj = ") + Sql::Q(pCNPJ),
        QStringLiteral("  AND ug = ") + Sql::Q(pUG),
        QStringLiteral("  AND uo = ") + Sql::Q(pUO),
        QStringLiteral("  AND matricula = ") + Sql::Q(pMatricula),
        QStringLiteral("  AND tipopagto = ") + Sql::Q(QString::number(pTipopagto)),
        QStringLiteral("  AND dtpagto = ") + Sql::Q(pDTPAGTO),
    }));
}

QString RetornaCodigoCargo(TEstadoEcontas &estado)
{
    RowSet &cargos = estado.QryCargoEcontas;
    const QString funcao = estado.Econtas043.texto(QStringLiteral("funcao"));
    // First looks for a cargo row that matches both the function and the system (vinculo). Failing
    // that, it looks for a row that matches the function alone. A successful locate leaves the row
    // set on that row.
    const bool achou =
        cargos.locate({QStringLiteral("CODCARGO"), QStringLiteral("CODVINCULO")},
                      {funcao, estado.Econtas043.texto(QStringLiteral("sistema"))}) ||
        cargos.locate({QStringLiteral("CODCARGO")}, {estado.Econtas043.texto(QStringLiteral("FUNCAO"))});
    if (!achou)
        return QString();
    const QString codtcm = cargos.texto(QStringLiteral("CODTCM"));
    // CODTCM is preferred; CODIGO is returned only when CODTCM is empty.
    return codtcm.isEmpty() ? cargos.texto(QStringLiteral("CODIGO")) : codtcm;
}

QString SqlFundeb(const QString &pMes)
{
    // The month code is validated before it is pasted into the table names KVB006 and KVB001.
    const QString mes = Sql::ValidarMes(pMes);
    return Sql::Documentado({
        QStringLiteral("SELECT fundebecontas"),
        QStringLiteral("  FROM KVB006") + mes,
        QStringLiteral(" WHERE cdsecreta||cdsetor = (SELECT cdsecreta||cdsetor"),
        QStringLiteral("                               FROM KVB001") + mes,
        QStringLiteral("                              WHERE matricula = ") + ParametroFundeb + ")",
    });
}

int FundebDaMatricula(const QString &pMes, const QString &pMatricula)
{
    return comPrefixo(QStringLiteral("ERRO carregar FUNDEBECONTAS!"), [&] {
        QString sql = SqlFundeb(pMes);
        // The marker becomes "?" so the registration is bound as a value instead of being pasted
        // into the SQL.
        sql.replace(ParametroFundeb, QStringLiteral("?"));
        RowSet lotacao = RowSet::abrir(sql, {pMatricula});
        lotacao.first();
        // "T" in the department's fundebecontas gives class 2; any other text gives 1.
        return lotacao.texto(QStringLiteral("fundebecontas")) == QLatin1String("T") ? 2 : 1;
    });
}

} // namespace TComandosSql
