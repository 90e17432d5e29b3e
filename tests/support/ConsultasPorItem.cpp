/*
 * Answers each generation question with its own fresh query. It sums a matrícula's event slots,
 * reads one event's definition, and checks ECONTAS_041 and ECONTAS_042 for a payment or per-diem
 * already written. Item values come from TEcontasController; a payment's items, maternity leave
 * and maternity values come from TComandosSql functions. Dates go in as text in one of two forms,
 * month-first with slashes or day-first with dots, depending on the query. UsarConsultasPorItem
 * puts an instance into a generation context.
 */
#include "ConsultasPorItem.h"

#include "db/Datas.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "generation/ComandosItens.h"
#include "generation/ComandosPagamento.h"
#include "generation/ContextoGeracao.h"

using namespace TComandosSql;

namespace {

// Month-first form: the fifth day of March becomes 03/05 followed by the year.
QString DataMesDia(const QDate &dia)
{
    return dia.toString(QStringLiteral("MM/dd/yyyy"));
}

// Day-first form with dots: the fifth day of March becomes 05.03 followed by the year.
QString DataDiaMes(const QDate &dia)
{
    return dia.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QList<SomaEvento> TConsultasPorItem::somasDosSlots(const QString &folha, const QStringList &complementares,
                                                   const QString &matricula)
{
    // One entry per row of the summing query, in the order the query returns them: the CODIGO text
    // and the VALOR amount.
    RowSet linhas = RowSet::abrir(SqlSomaDosSlots(SqlSlotsDeEventos(folha, complementares), matricula));
    QList<SomaEvento> somas;
    for (linhas.first(); !linhas.eof(); linhas.next())
        somas.append({linhas.texto(QStringLiteral("CODIGO")), linhas.dinheiro(QStringLiteral("VALOR"))});
    return somas;
}

DefinicaoEvento TConsultasPorItem::definicaoEvento(const QString &mes, const QString &codigo)
{
    RowSet evento = RowSet::abrir(SqlDefinicaoEvento(mes, codigo));
    // Only the first row is read, and its three fields fill the struct in order: TIPOGRAT,
    // NUMGRAT, NATUREZA.
    evento.first();
    return {evento.texto(QStringLiteral("TIPOGRAT")), evento.texto(QStringLiteral("NUMGRAT")),
            evento.texto(QStringLiteral("NATUREZA"))};
}

Dinheiro TConsultasPorItem::valorDoItemEscrito(const TEContas43 &r, const QDate &dataPagamento)
{
    // The payment type goes to the controller as decimal text, and the date in month-first form.
    return m_controlador.RetornaValorEventoCasoExista(r.competencia(), r.cnpj(), r.ug(), r.uo(),
                                                      r.matricula(), QString::number(r.tipopagto()),
                                                      DataMesDia(dataPagamento), r.codevento());
}

QList<TEContas43> TConsultasPorItem::itensDoPagamento(const TEContas41 &p, const QDate &dataPagamento)
{
    // This lookup takes the payment date day-first with dots.
    RowSet itens = ConsultaDetalhamentoDasGratificacoes(
        p.competencia(), p.cnpj(), p.ug(), p.uo(), p.matricula(), DataDiaMes(dataPagamento), p.tipopagto());
    return ItensDoConjunto(itens);
}

bool TConsultasPorItem::pagamentoEscrito(const TEContas41 &r, const QDate &dataPagamento)
{
    // Every key value goes through Sql::Q. The payment counts as written only when the first row's
    // matrícula is non-empty.
    RowSet existente = RowSet::abrir(Sql::Linhas({
        QStringLiteral("SELECT matricula  "),
        QStringLiteral("  FROM ECONTAS_041"),
        QStringLiteral(" WHERE COMPETENCIA = %1").arg(Sql::Q(r.competencia())),
        QStringLiteral("   AND CNPJ = %1").arg(Sql::Q(r.cnpj())),
        QStringLiteral("   AND UG = %1").arg(Sql::Q(r.ug())),
        QStringLiteral("   AND UO = %1").arg(Sql::Q(r.uo())),
        QStringLiteral("   AND MATRICULA = %1").arg(Sql::Q(r.matricula())),
        QStringLiteral("   AND TIPOPAGTO = %1").arg(Sql::Q(QString::number(r.tipopagto()))),
        QStringLiteral("   AND DTPAGTO = %1").arg(Sql::Q(DataDiaMes(dataPagamento))),
    }));
    existente.first();
    return !existente.texto(QStringLiteral("matricula")).isEmpty();
}

bool TConsultasPorItem::perDiemEscrito(const TEContas42 &r)
{
    // The per-diem's date is held as a day count. DiasParaData turns it into a date, which is
    // written month-first; any returned row counts as written.
    RowSet existente = RowSet::abrir(Sql::Linhas({
        QStringLiteral("SELECT *          "),
        QStringLiteral("  FROM ECONTAS_042"),
        QStringLiteral(" WHERE competencia = %1").arg(Sql::Q(r.competencia())),
        QStringLiteral("   AND cnpj = %1").arg(Sql::Q(r.cnpj())),
        QStringLiteral("   AND ug = %1").arg(Sql::Q(r.ug())),
        QStringLiteral("   AND uo = %1").arg(Sql::Q(r.uo())),
        QStringLiteral("   AND matricula = %1").arg(Sql::Q(r.matricula())),
        QStringLiteral("   AND dtpagto = %1").arg(Sql::Q(DataMesDia(DiasParaData(r.dtpagto())))),
    }));
    return existente.recordCount() > 0;
}

QString TConsultasPorItem::licencaGestante(const QString &numeroMes, const QString &ano,
                                           const QString &matricula)
{
    // The last argument is always 1 here.
    return LicencaGestante(numeroMes, ano, matricula, 1);
}

Dinheiro TConsultasPorItem::valorGestante(const QString &ano, int contador, const QString &matricula,
                                          const QString &evento, const QString &folha)
{
    return RetornaValorGestanteProp(ano, contador, matricula, evento, folha);
}

void UsarConsultasPorItem(TContextoGeracao &contexto, bool porItem)
{
    // With porItem false, the context keeps whatever consultas object it already had.
    if (porItem)
        contexto.consultas = std::make_unique<TConsultasPorItem>();
}
