#include "conferencia/Conferencia.h"

#include "common/Falha.h"
#include "conferencia/AceitesConferencia.h"
#include "conferencia/ComparacaoMeses.h"
#include "conferencia/CompetenciaDasTabelas.h"
#include "conferencia/DadosConferencia.h"
#include "conferencia/VerificacoesCadastro.h"
#include "conferencia/VerificacoesEnvio.h"
#include "db/RegistroSql.h"
#include "dominio/Competencia.h"
#include "econtas/EstadoEcontas.h"
#include "econtas/RegistroDeAcao.h"

#include <QHash>

#include <vector>

namespace {

// In the groups' order, each group's findings in the order they were found; a group no list names goes
// last. One pass: a finding's group is looked up once, not in each comparison of a sort.
void OrdenarPorGrupo(QList<Achado> &achados)
{
    const QList<GrupoAchado> &grupos = GruposAchados();
    QHash<QString, qsizetype> ordem;
    for (qsizetype i = 0; i < grupos.size(); ++i)
        ordem.insert(QLatin1String(grupos[i].codigo), i);
    std::vector<QList<Achado>> porGrupo(size_t(grupos.size()) + 1);
    for (Achado &a : achados)
        porGrupo[size_t(ordem.value(a.grupo, grupos.size()))].append(std::move(a));
    achados.clear();
    for (const QList<Achado> &doGrupo : porGrupo)
        achados.append(doGrupo);
}

// The competence from its work tables' rows (the caller's, or read here in no order, which the engine
// does by one pass over each table): the engine's grouped statements sort the month's items, and
// without an index on the tables they read every month the tables keep. Without `completa`, only the
// staff with their payments, the units and the posts (the month compared with).
CompetenciaEnviada LerCompetencia(const QString &competencia, const TabelasEnviadas *tabelas, bool completa)
{
    std::optional<CompetenciaEnviada> dasTabelas;
    if (tabelas) {
        dasTabelas = CompetenciaDasTabelas(competencia, *tabelas, completa);
    } else {
        const TabelasDaCompetencia lidas = LerTabelasDaCompetencia(competencia, completa);
        if (!completa && lidas.t040.quantidadeLinhas() == 0) {
            CompetenciaEnviada semServidores;
            semServidores.competencia = competencia;
            return semServidores;
        }
        dasTabelas = CompetenciaDasTabelas(competencia, lidas.enviadas(), completa);
    }
    if (dasTabelas)
        return *std::move(dasTabelas);
    RegistrarDesvio(lcEcontasConferencia(),
                    QStringLiteral("Conferência: as tabelas de trabalho são lidas de novo pelo banco, que "
                                   "decide o agrupamento ou a ordem de algumas chaves."));
    return LerCompetenciaEnviada(competencia, completa);
}

void Comparar(ResultadoConferencia &r, const CompetenciaEnviada &agora, const OpcoesConferencia &opcoes)
{
    const QString anterior = opcoes.anterior.isEmpty() ? CompetenciaAnterior(r.competencia) : opcoes.anterior;
    const CompetenciaEnviada antes = LerCompetencia(anterior, nullptr, false);
    if (antes.servidores.isEmpty()) {
        r.achados << Achado{QStringLiteral("ANTERIOR"),
                            QString(),
                            QString(),
                            anterior,
                            QString(),
                            QStringLiteral("competência %1 não gerada").arg(CompetenciaLegivel(anterior)),
                            QStringLiteral("sem ela a comparação com o mês anterior não foi feita")};
        return;
    }
    r.anterior = anterior;
    r.achados << CompararComAnterior(agora, antes, DemissoesRegistradas(), opcoes.limitePercentual,
                                     r.unidades);
}

} // namespace

ResultadoConferencia ConferirLeitura(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes,
                                     const CompetenciaEnviada &agora)
{
    ResultadoConferencia r;
    r.competencia = estado.competencia;
    r.limitePercentual = opcoes.limitePercentual;
    r.achados << VerificarIdentificadores(agora, estado.cnpjCliente(),
                                          estado.fdtblCliente.texto(QStringLiteral("DESCRICAO")).trimmed());
    r.achados << VerificarDatas(agora, UltimoDiaDaCompetencia(estado.competencia));
    r.achados << VerificarSemServidor(agora) << VerificarTotaisDosPagamentos(agora);
    r.achados << VerificarMesmoCpf(agora) << VerificarRemuneracao(agora);
    r.achados << VerificarEnviadoAcimaDoPago(agora, ProventosDaFolha(estado));
    Comparar(r, agora, opcoes);
    OrdenarPorGrupo(r.achados);
    AplicarAceites(r);
    return r;
}

ResultadoConferencia Conferir(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes,
                              const TabelasEnviadas *tabelas)
{
    return ConferirLeitura(estado, opcoes, LerCompetencia(estado.competencia, tabelas, true));
}

ResultadoConferencia ConferirRegistrando(const TEstadoEcontas &estado, const OpcoesConferencia &opcoes,
                                         const TabelasEnviadas *tabelas)
{
    RegistroDeAcao registro(AcaoHistorico::Conferencia, estado.competencia, estado.usuario);
    return registro.executar([&] {
        ResultadoConferencia r = Conferir(estado, opcoes, tabelas);
        registro.anotar(TextoContagemConferencia(r));
        return r;
    });
}
