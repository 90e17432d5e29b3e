/*
 * Answers the generation's lookups from memory instead of the database. m_cache holds the source
 * data loaded for the run (event sums and definitions, maternity leave, FUNDEB, maternity values).
 * m_escritos holds the records already written in this run. The date arguments of
 * valorDoItemEscrito and pagamentoEscrito are ignored, because the stored records are matched by
 * their own keys.
 */
#include "generation/ConsultasGeracao.h"

#include "db/Datas.h"
#include "generation/ComandosItens.h"
#include "generation/EscritosGeracao.h"

QList<SomaEvento> TConsultasEmMemoria::somasDosSlots(const QString &folha, const QStringList &complementares,
                                                     const QString &matricula)
{
    return m_cache.somasDosSlots(folha, complementares, matricula);
}

DefinicaoEvento TConsultasEmMemoria::definicaoEvento(const QString &mes, const QString &codigo)
{
    return m_cache.definicaoEvento(mes, codigo);
}

Dinheiro TConsultasEmMemoria::valorDoItemEscrito(const TEContas43 &item, const QDate &)
{
    const Dinheiro *existente = m_escritos.valor043(item);
    // An item not written yet gives a default Dinheiro.
    return existente ? *existente : Dinheiro();
}

QList<TEContas43> TConsultasEmMemoria::itensDoPagamento(const TEContas41 &p, const QDate &dataPagamento)
{
    // The in-memory lookup takes the date separately because only the key fields of p are passed.
    return m_escritos.itensDoPagamento(p.competencia(), p.cnpj(), p.ug(), p.uo(), p.matricula(),
                                       p.tipopagto(), dataPagamento);
}

bool TConsultasEmMemoria::pagamentoEscrito(const TEContas41 &pagamento, const QDate &)
{
    return m_escritos.tem041(pagamento);
}

bool TConsultasEmMemoria::registro040Escrito(const QString &competencia, const QString &cnpj,
                                             const QString &ug, const QString &uo, const QString &matricula)
{
    return m_escritos.tem040(competencia, cnpj, ug, uo, matricula);
}

bool TConsultasEmMemoria::perDiemEscrito(const TEContas42 &r)
{
    // The stored day count dtpagto is converted with DiasParaData so the match is made on that
    // day.
    return m_escritos.tem042NoDia(r.competencia(), r.cnpj(), r.ug(), r.uo(), r.matricula(),
                                  DiasParaData(r.dtpagto()));
}

QString TConsultasEmMemoria::licencaGestante(const QString &numeroMes, const QString &ano,
                                             const QString &matricula)
{
    return m_cache.licencaGestante(numeroMes, ano, matricula);
}

std::optional<int> TConsultasEmMemoria::fundeb(const QString &mes, const QString &matricula)
{
    return m_cache.fundeb(mes, matricula);
}

Dinheiro TConsultasEmMemoria::valorGestante(const QString &ano, int contador, const QString &matricula,
                                            const QString &evento, const QString &folha)
{
    const QList<ValorGestante> *valores = m_cache.valoresGestante(ano, folha, matricula, evento);
    // When the cache holds no values for this year, sheet, person and event, the value is computed
    // by the database-backed RetornaValorGestanteProp.
    if (!valores)
        return TComandosSql::RetornaValorGestanteProp(ano, contador, matricula, evento, folha);
    // Otherwise the proportional value is computed from the cached list, using the fixed codes of
    // the sheet.
    return TComandosSql::ValorGestanteProp(*valores, contador, evento, m_cache.codigosFixos(folha));
}
