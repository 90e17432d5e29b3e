/*
 * Sets up the ECONTAS state at start-up, builds the month list and the action buttons from the
 * control table, and undoes a month's generation. LinhasDosMeses joins each control row with the
 * protocol the history holds for the same MES_ANO. BotoesDoMes reads only the two dates that
 * enable generation and export. ExcluirExportacao wraps the undo in a RegistroDeAcao so that every
 * ending leaves a history row. Inside one transaction the undo claims the competence before asking
 * the operator, then deletes the generation and the work rows and writes the closing states, and
 * commits them together with the concluded row.
 */
#include "econtas/Principal.h"

#include "common/Operador.h"
#include "common/Relogio.h"
#include "common/uUtil.h"
#include "db/Sql.h"
#include "econtas/ComandosControle.h"
#include "econtas/ComandosManutencao.h"
#include "econtas/Historico.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/ReservaCompetencia.h"

#include <QDateTime>

void ConfiguracoesIniciaris(TEstadoEcontas &estado)
{
    estado.fdtblCliente = TComandosSql::CarregarCliente();
    // The client register is moved to its first row before its CODTCM is read below.
    estado.fdtblCliente.first();
    TComandosSql::CarregaControles(estado.ano_folha, estado.cnpjCliente());
    estado.cdsUnidadesGestorasOrcamentarias =
        RowSet::abrir(QStringLiteral("SELECT * FROM UNIDADE_ORCAMENTARIA"));
    estado.dataPagamento = Hoje();
    // Only the first three characters of CODTCM are kept: "1234567" gives "123".
    estado.codMunicipio = estado.fdtblCliente.texto(QStringLiteral("CODTCM")).left(3);
    estado.versaoTovrin = QStringLiteral("FPG202000");
}

namespace {

QString textoData(const RowSet &linhas, const QString &campo)
{
    // A null date becomes an empty string, not a formatted default date.
    return linhas.nulo(campo) ? QString()
                              : DiasParaData(linhas.data(campo)).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QList<LinhaMes> LinhasDosMeses(const QString &ano)
{
    RowSet controle = TComandosSql::ControleTcmPA(ano);
    QList<LinhaMes> linhas;
    if (!controle.aberto())
        return linhas;
    // The protocols are read once for the whole year. A month with no protocol gets a
    // default-constructed ProtocoloDoMes from value().
    const QMap<QString, Historico::ProtocoloDoMes> protocolos = Historico::ProtocolosDoAno(ano);
    for (controle.first(); !controle.eof(); controle.next()) {
        const Historico::ProtocoloDoMes protocolo =
            protocolos.value(controle.texto(QStringLiteral("MES_ANO")));
        linhas << LinhaMes{controle.texto(QStringLiteral("COMPETENCIA")),
                           controle.texto(QStringLiteral("GERAL")),
                           FormataCNPJ(controle.texto(QStringLiteral("CNPJ"))),
                           textoData(controle, QStringLiteral("DT_CRITICAS")),
                           textoData(controle, QStringLiteral("DT_GERACAO")),
                           textoData(controle, QStringLiteral("DT_EXPORTACAO")),
                           controle.texto(QStringLiteral("MES_ANO")),
                           protocolo.numero,
                           protocolo.desfeito};
    }
    return linhas;
}

BotoesMes BotoesDoMes(const QString &competencia)
{
    RowSet controle = RowSet::abrir(
        QStringLiteral("SELECT DT_CRITICAS, DT_GERACAO FROM CTRL_TCMTPA WHERE MES_ANO = ?"), {competencia});
    BotoesMes botoes;
    // With no control row for the competence, both buttons stay off.
    if (controle.eof())
        return botoes;
    // Generation is allowed once the critiques are dated. Export is allowed once the generation is
    // dated.
    botoes.geracao = !controle.nulo(QStringLiteral("DT_CRITICAS"));
    botoes.exportacao = !controle.nulo(QStringLiteral("DT_GERACAO"));
    return botoes;
}

void AlimentaProgressExclusao()
{
    TProgresso &progresso = Operador().progresso();
    int total = 0;
    // Each of the seven registers gets a range of 0..1, so total reaches 7 and the main bar runs
    // 0..8.
    for (int registro : {10, 20, 30, 40, 41, 42, 43}) {
        progresso.definirFaixa(barraDoRegistro(registro), 0, 1);
        total += 1;
    }
    progresso.definirFaixa(TProgresso::Principal, 0, total + 1);
}

namespace {

bool Excluir(TEstadoEcontas &estado, RegistroDeAcao &registro)
{
    // The stamps, the work rows and the closing states change together or not at all, under the claim
    // of the competence, taken before the question so that a busy competence is told at once.
    {
        // The claim on the competence and every change below live in this transaction. Returning
        // or throwing before commit leaves none of them applied.
        Sql::Transacao transacao;
        TComandosSql::ReservarCompetencia(estado.competencia);
        if (!MensagemDeComfirmacao(QStringLiteral("Deseja desfazer a geração do ECONTAS.")) ||
            !Historico::ConfirmarSobreEnvioComProtocolo(estado.competencia,
                                                        QStringLiteral("a geração for desfeita"))) {
            // cancelar() makes executar() write a Cancelada row after this returns false.
            registro.cancelar();
            return false;
        }
        AlimentaProgressExclusao();
        TComandosSql::ExcluirGeracaoEcontas(estado.competencia);
        TComandosSql::ApagarTabelasEcontasPorCompetencia(estado.competencia);
        TComandosSql::Gravar_Status_Fec(QStringLiteral("T"), QStringLiteral("F"),
                                        estado.mes_cadastro.trimmed());
        // The Concluida row is written inside the same transaction, so it commits with the
        // deletions. After that, terminar() writes no second row.
        registro.concluir();
        transacao.commit();
    }
    // The callback runs only when it is set, and only after the commit.
    if (estado.ControlesTCMA)
        estado.ControlesTCMA();
    Operador().progresso().limparGeracao();
    return true;
}

} // namespace

bool ExcluirExportacao(TEstadoEcontas &estado)
{
    if (!estado.mesSelecionado) {
        MensagemInformacao(QStringLiteral("Não foi selecionado nenhum mês para exclusão!"));
        return false;
    }
    // The action's start time is taken here. executar() turns any Falha, CompetenciaEmUso or
    // Abortar thrown by the undo into a row and rethrows it.
    RegistroDeAcao registro(AcaoHistorico::ExclusaoGeracao, estado.competencia, estado.usuario);
    return registro.executar([&] { return Excluir(estado, registro); });
}
