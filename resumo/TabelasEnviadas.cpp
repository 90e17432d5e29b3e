#include "resumo/TabelasEnviadas.h"

#include "db/RowSet.h"
#include "econtas/TabelasTrabalho.h"

TabelasDaCompetencia LerTabelasDaCompetencia(const QString &competencia, bool comItens)
{
    const auto ler = [&competencia](const TabelaTrabalho &tabela) {
        return RowSet::abrir(tabela.sqlDaCompetencia(), {competencia});
    };
    using namespace TabelasTrabalho;
    TabelasDaCompetencia t;
    t.t040 = ler(Econtas040());
    // A month without staff has nothing to be compared by; without an index each table read is a pass
    // over every month the table keeps.
    if (!comItens && t.t040.quantidadeLinhas() == 0)
        return t;
    t.t010 = ler(Econtas010());
    t.t020 = ler(Econtas020());
    t.t030 = ler(Econtas030());
    t.t041 = ler(Econtas041());
    if (comItens) {
        t.t042 = ler(Econtas042());
        t.t043 = ler(Econtas043());
    }
    return t;
}
