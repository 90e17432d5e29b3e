/*
 * Writes one ECONTAS_HISTORICO row per action, with the operator, system user, host, program
 * version, start time and end time. Live objects form a chain through g_emAndamento and m_externa.
 * The signal handler registered in the constructor therefore writes an Interrompida row for the
 * innermost action. The destructor unlinks the object and removes the handler once the chain is
 * empty. m_gravada keeps each object to at most one row, whichever path reaches gravar() first.
 */
#include "econtas/RegistroDeAcao.h"

#include "common/Relogio.h"
#include "common/VersaoPrograma.h"
#include "db/EncerramentoPorSinal.h"
#include "db/RegistroSql.h"
#include "db/Sql.h"
#include "econtas/TabelasProprias.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// The action in progress, for the signal's ending. One action runs at a time (TAcoes).
RegistroDeAcao *g_emAndamento = nullptr;

// Reads USER first, then the password entry of the real user id. Gives an empty string when
// neither is available.
QString UsuarioDoSistema()
{
    const QString usuario = qEnvironmentVariable("USER");
    if (!usuario.isEmpty())
        return usuario;
    const passwd *pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

const QString SqlInsercao = QStringLiteral(
    "INSERT INTO ECONTAS_HISTORICO (ID, COMPETENCIA, ACAO, OPERADOR, USUARIO_SISTEMA, ESTACAO, VERSAO, "
    "INICIO, FIM, RESULTADO, MENSAGEM, REGISTROS, PASTA, ARQUIVOS, SHA256, ENVIO) VALUES (NEXT VALUE FOR "
    "ECONTAS_HISTORICO_SEQ, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

QVariant TextoOuNulo(const QString &texto, int tamanho)
{
    // An empty text is stored as NULL. A longer one is cut to its column's size, for example 4000
    // characters for MENSAGEM.
    return texto.isEmpty() ? Sql::Nulo() : QVariant(texto.left(tamanho));
}

QVariant NumeroOuNulo(int numero)
{
    // A count of zero or less is stored as NULL.
    return numero > 0 ? QVariant(numero) : Sql::Nulo();
}

} // namespace

RegistroDeAcao::RegistroDeAcao(AcaoHistorico acao, QString competencia, QString operador)
    : m_acao(acao), m_competencia(std::move(competencia)), m_operador(std::move(operador)), m_inicio(Agora())
{
    AoEncerrarPorSinal(&RegistroDeAcao::GravarInterrompidaPorSinal);
    m_externa = g_emAndamento;
    g_emAndamento = this;
}

RegistroDeAcao::~RegistroDeAcao()
{
    // An object that is not the innermost of the chain leaves the chain untouched.
    if (g_emAndamento != this)
        return;
    g_emAndamento = m_externa;
    if (!g_emAndamento)
        AoEncerrarPorSinal(nullptr);
}

void RegistroDeAcao::concluir(const DetalhesAcao &detalhes)
{
    gravar(ResultadoHistorico::Concluida, detalhes);
}

void RegistroDeAcao::terminar()
{
    // This writes only when concluir() did not. A cancelled action is written as Cancelada, any
    // other as Concluida with the text given to anotar().
    if (!m_gravada)
        gravarAParte(m_cancelada ? ResultadoHistorico::Cancelada : ResultadoHistorico::Concluida, m_mensagem);
}

void RegistroDeAcao::gravarAParte(ResultadoHistorico resultado, const QString &mensagem)
{
    if (m_gravada)
        return;
    DetalhesAcao detalhes;
    detalhes.mensagem = mensagem;
    // Outside any transaction a statement commits on its own.
    gravar(resultado, detalhes);
}

void RegistroDeAcao::gravar(ResultadoHistorico resultado, const DetalhesAcao &d)
{
    // The flag is set before the availability check and the insert. Missing tables or a failed
    // insert are therefore not retried by a later path.
    m_gravada = true;
    if (!TabelasProprias::Disponiveis())
        return;
    try {
        Sql::Executar(SqlInsercao,
                      {m_competencia, NomeDaAcao(m_acao), m_operador.left(100), UsuarioDoSistema().left(100),
                       QSysInfo::machineHostName().left(255), QString::fromLatin1(VersaoPrograma), m_inicio,
                       Agora(), NomeDoResultado(resultado), TextoOuNulo(d.mensagem, 4000),
                       TextoOuNulo(d.registros, 200), TextoOuNulo(d.pasta, 1000), NumeroOuNulo(d.arquivos),
                       TextoOuNulo(d.sha256, 64), NumeroOuNulo(d.envio)});
    } catch (const Falha &f) {
        // The month's work goes on without its history row; the log keeps why.
        RegistrarDesvio(lcEcontasHistorico(), QStringLiteral("Histórico não gravado: %1").arg(f.mensagem()));
    }
}

void RegistroDeAcao::GravarInterrompidaPorSinal(const QString &mensagem)
{
    // Only the innermost action gets the row. Its own m_gravada guard stops a second row.
    if (g_emAndamento)
        g_emAndamento->gravarAParte(ResultadoHistorico::Interrompida, mensagem);
}
