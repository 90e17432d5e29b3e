/*
 * Holds the batch program's usage and version texts and its competence check. IniciarPrograma
 * opens the database named in the arguments and prepares the program's own tables before the
 * state's settings are loaded.
 */
#include "lote/Lote.h"

#include "common/VersaoPrograma.h"
#include "db/Conexao.h"
#include "econtas/Principal.h"
#include "econtas/TabelasProprias.h"
#include "lote/OperadorLote.h"
#include "lote/SaidaLote.h"
#include "lote/Verbos.h"

#include <QRegularExpression>

QString TextoDeUso()
{
    QStringList linhas = {
        QStringLiteral("uso: TvEcontasLote <banco> <ano> <usuario> <verbo> [argumentos] [opções]")};
    for (const DefinicaoVerbo &v : Verbos())
        linhas << QStringLiteral("  ") + v.uso();
    linhas << QStringLiteral("opções de todos os verbos: %1 (só os erros), %2 (cada etapa com seu tempo)")
                  .arg(Opcao::Silencioso.nome, Opcao::Detalhes.nome)
           << QStringLiteral(
                  "ambiente: ISC_USER e ISC_PASSWORD (usuário e senha do banco), ECONTAS_CONJUNTO "
                  "(WIN1252, ISO8859_1 ou UTF8: em que o sistema de folha grava os textos de um banco "
                  "sem conjunto de caracteres; padrão WIN1252)")
           << QStringLiteral("ou:  TvEcontasLote ") + Opcao::VersaoArquivo.nome
           << QStringLiteral("ou:  TvEcontasLote --ajuda | -h");
    return linhas.join('\n');
}

QDate ArgumentosLote::data(const OpcaoLote &opcao) const
{
    // The option's value in day/month/four-digit-year form; an empty or malformed value gives an
    // invalid QDate.
    return QDate::fromString(valor(opcao), QStringLiteral("dd/MM/yyyy"));
}

bool PedeVersaoDoPrograma(const QStringList &linha)
{
    // The version is asked for only when the whole line is that one option, with nothing else.
    return linha == QStringList{Opcao::VersaoArquivo.nome};
}

QString TextoDeVersao()
{
    return QStringLiteral("TvEcontasLote ") + QLatin1String(VersaoPrograma);
}

bool EhCompetenciaValida(const QString &mmYYYY)
{
    // Exactly six digits, with a month of 01 to 12 first: a month of 00 or 13 fails, and so does a
    // five- or seven-digit text.
    static const QRegularExpression padrao(QStringLiteral("^(0[1-9]|1[0-2])[0-9]{4}$"));
    return padrao.match(mmYYYY).hasMatch();
}

StatusSaida IniciarPrograma(ContextoLote &contexto)
{
    contexto.estado.ano_folha = contexto.args.ano;
    contexto.estado.usuario = contexto.args.usuario;
    contexto.conexao = std::make_unique<TConexao>(contexto.args.banco);
    // An invalid connection warns the operator and stops with Falhou before any state is loaded.
    if (!contexto.conexao->getConexao().isValid()) {
        contexto.operador->aviso(TConexao::TituloFalhaInicio(), TConexao::MensagemFalhaInicio());
        return StatusSaida::Falhou;
    }
    // A non-empty result names what could not be prepared. The run goes on, and only an error line
    // is written.
    const QString semHistorico = TabelasProprias::Preparar();
    if (!semHistorico.isEmpty())
        EscreverErro(TabelasProprias::MensagemIndisponivel(semHistorico));
    // Runs last, after the year, user and connection are in place.
    ConfiguracoesIniciaris(contexto.estado);
    return StatusSaida::Concluido;
}
