/*
 * Writes the staff member's payment records for the current rows of 010, 020 and 040, which the
 * caller positions before each call. GerarArquivoEcontas43 walks 043's item rows for that manager
 * unit, budget unit and registration, and writes each row's items and its 041 payment as the
 * monthly type. For each such row it also reads the 13th-salary advance and final sheets' rows for
 * the registration, each set giving its own payment type. GerarArquivoEcontas42 then writes that
 * registration's per-diems from 042, each at most once and only when a matching 040 record exists;
 * any other goes to the generation's report.
 */
#include "generation/GeracaoPagamentos.h"

#include "common/Operador.h"
#include "common/Progresso.h"
#include "common/uUtil.h"
#include "db/Datas.h"
#include "db/Sql.h"
#include "dominio/Pagamentos.h"
#include "econtas/EstadoEcontas.h"
#include "generation/ComandosItens.h"
#include "generation/ComandosPagamento.h"
#include "generation/ContextoGeracao.h"
#include "generation/PassosGeracao.h"
#include "generation/RegrasUnidades.h"

namespace {

QString Licenca(const TEstadoEcontas &estado, TContextoGeracao &contexto, const QString &mes,
                const QString &matricula)
{
    // The leave code that the context's queries return for the staff member, the competence month
    // number of mes and the payroll year. MarcarGestante compares it with "14".
    return contexto.consultas->licencaGestante(RetornaNumeroMesCompetencia(mes), estado.ano_folha, matricula);
}

// Maternity leave (code 14) in the month makes the staff member's items come from TB_GESTANTE.
void MarcarGestante(TEstadoEcontas &estado, TContextoGeracao &contexto)
{
    // The month and the registration come from 043's current row. The gestante flag is cleared
    // first, so a previous row's flag never carries over.
    const QString mes = estado.Econtas043.texto(QStringLiteral("mes"));
    TMaternidade &maternidade = contexto.maternidade;
    maternidade.gestante = false;
    if (Licenca(estado, contexto, mes, estado.Econtas043.texto(QStringLiteral("matricula"))) ==
        QLatin1String("14")) {
        maternidade.gestante = true;
        maternidade.codgestante = TComandosSql::RetornaCodEventoSalmaternidade(mes);
    }
}

// Every row of the 13th-salary sheet set that belongs to the staff member becomes items of the payment
// type; then the payment is totalled once.
void PagamentoDoDecimoTerceiro(TEstadoEcontas &estado, TContextoGeracao &contexto, const RowSet &folha,
                               int tipo, const QString &matricula)
{
    // A 13th-salary set that was never opened gives no payment of its type.
    if (!folha.aberto())
        return;
    // The set's row numbers whose registration equals matricula, from the context's item cache.
    // With none, no 041 record is written for the type.
    const QList<int> linhas = contexto.cacheItens.linhasDaMatricula(folha, matricula);
    if (linhas.isEmpty())
        return;
    for (int linha : linhas)
        TComandosSql::InsereItensFolha(estado, contexto, tipo, {folha, linha});
    // The 041 payment comes once, after all the items above, so it totals every row of the set.
    TComandosSql::InsereArquivo041(estado, contexto, tipo);
}

// The 042 record is built from 042's current row and the current unit. The payment date comes from
// the "datempenho" column.
TEContas42 PerDiem(const TEstadoEcontas &estado)
{
    const RowSet &diaria = estado.Econtas042;
    TEContas42 r;
    PreencherUnidade(r, UnidadeAtual(estado));
    r.Setmatricula(diaria.texto(QStringLiteral("matricula")));
    r.Setnumato(diaria.texto(QStringLiteral("numato")));
    r.Setmotivo(diaria.texto(QStringLiteral("motivo")));
    r.Setdestino(diaria.texto(QStringLiteral("destino")));
    r.Setdtpagto(diaria.data(QStringLiteral("datempenho")));
    r.Setdtato(diaria.data(QStringLiteral("dtato")));
    r.Setinicio(diaria.data(QStringLiteral("dtinicio")));
    r.Setfim(diaria.data(QStringLiteral("dtfim")));
    r.Setvalor(diaria.dinheiro(QStringLiteral("valor")));
    return r;
}

} // namespace

void GerarArquivoEcontas43(TEstadoEcontas &estado, TContextoGeracao &contexto)
{
    RowSet &itens = estado.Econtas043;
    const QStringList chave = {QStringLiteral("CODUNDGESTOR"), QStringLiteral("CODUNDORCA"),
                               QStringLiteral("MATRICULA")};
    const QStringList valores = {estado.Econtas010.texto(QStringLiteral("codundgestor")),
                                 estado.EContas020.texto(QStringLiteral("codundorca")),
                                 estado.Econtas040.texto(QStringLiteral("matricula"))};
    // Positions on the first row matching the three-column key. The loop then stops at the first
    // row whose key differs, so only one unbroken run of rows with that key is visited.
    itens.first();
    itens.locate(chave, valores);
    while (!itens.eof() && itens.texto(chave[0]) == valores[0] && itens.texto(chave[1]) == valores[1] &&
           itens.texto(chave[2]) == valores[2]) {
        MostrarStatusNoLaco(QStringLiteral("Geração do Econtas - arquivo 043"));
        const QString matricula = itens.texto(QStringLiteral("matricula"));
        // A row with an empty registration writes no monthly items, yet it still goes through both
        // 13th-salary calls.
        if (!matricula.isEmpty()) {
            MarcarGestante(estado, contexto);
            const int mensal = CodigoDoTipo(TipoPagamento::Mensal);
            TComandosSql::InsereItensFolha(estado, contexto, mensal, {itens, itens.linhaAtual()});
            TComandosSql::InsereArquivo041(estado, contexto, mensal);
        }
        PagamentoDoDecimoTerceiro(estado, contexto, estado.CDS_DECADIANT,
                                  CodigoDoTipo(TipoPagamento::DecimoTerceiroAdiantamento), matricula);
        PagamentoDoDecimoTerceiro(estado, contexto, estado.CDS_DECFINAL,
                                  CodigoDoTipo(TipoPagamento::DecimoTerceiroFinal), matricula);
        // The 043 bar advances once per item row, whether or not anything was written.
        AvancarRegistro(TProgresso::R043);
        itens.next();
    }
}

void GerarArquivoEcontas42(TEstadoEcontas &estado, TContextoGeracao &contexto)
{
    RowSet &diarias = estado.Econtas042;
    const QString matricula = estado.Econtas040.texto(QStringLiteral("matricula"));
    diarias.first();
    // Uses the same locate-then-run pattern as 043, on the registration alone, taken from 040's
    // current row.
    diarias.locate({QStringLiteral("MATRICULA")}, {matricula});
    while (!diarias.eof() && diarias.texto(QStringLiteral("matricula")) == matricula) {
        MostrarStatusNoLaco(QStringLiteral("Geração do Econtas - arquivo 042"));
        const TEContas42 r = PerDiem(estado);
        // A per-diem already written is skipped without a report line. registrar042 records each
        // one written, so it is skipped later.
        if (!contexto.consultas->perDiemEscrito(r)) {
            // The per-diem is written only when a 040 record exists with the same competence,
            // CNPJ, units and registration. Otherwise a line goes to relatorioGeracao, which Gerar
            // shows as "Registros não gerados" after the commit.
            if (TComandosSql::ExisteRegistro040(contexto, r.competencia(), r.cnpj(), r.ug(), r.uo(),
                                                r.matricula())) {
                contexto.controlador.InserirEcontas_042(r);
                contexto.escritos.registrar042(r);
            } else {
                estado.relatorioGeracao
                    << QStringLiteral("Matrícula: %1 - cnpj: %2 - unidade gestora: %3 .: Não tem "
                                      "na econtas 20...")
                           .arg(r.matricula(), r.cnpj(), r.ug());
            }
        }
        AvancarRegistro(TProgresso::R042);
        diarias.next();
    }
}
