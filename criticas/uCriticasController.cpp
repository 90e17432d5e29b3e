/*
 * Implements the twelve critique checks, each turning the rows that break one rule into readable
 * lines of a QStringList. Each check opens with a PassoDaCritica, which shows its status and
 * advances the shared progress bar one step on leaving. Checks that loop over a record set owned
 * by the caller hold a FiltroDaCritica for the length of the loop, so the set comes back
 * unfiltered. Checks that compare two sets look rows up through hashes built by
 * primeiraLinhaPorValor instead of searching per row. The constructor keeps the month, the client
 * row and the base selection SQL for the queries, and FSelecaoLida, when set and open, replaces
 * the base selection query in secretariasDaSelecao.
 */
#include "criticas/uCriticasController.h"

#include "common/Operador.h"
#include "common/uUtil.h"
#include "criticas/FiltrosCriticas.h"
#include "criticas/SqlCriticas.h"
#include "db/ComoOBanco.h"
#include "db/Sql.h"

#include <QHash>
#include <QSet>

namespace {

// Processing events after the step lets the bar repaint before the next query starts.
void avancarUmPasso()
{
    Operador().progresso().avancar(TProgresso::Principal);
    ProcessarEventos();
}

// Every check begins with its status text and a repaint and ends, also when it fails, with one step of
// the overall progress bar and another repaint.
class PassoDaCritica {
public:
    explicit PassoDaCritica(const QString &status)
    {
        // An empty status leaves the current text in place.
        // RetornaServidoresComTiposCargosInvalidos uses this to run under the status of the
        // situação funcional check.
        if (!status.isEmpty()) {
            MostrarStatus(status);
        }
    }
    ~PassoDaCritica() { avancarUmPasso(); }
    // Copying is deleted, so each object makes exactly one step, and the step count matches
    // PassosDaCritica however a check ends.
    PassoDaCritica(const PassoDaCritica &) = delete;
    PassoDaCritica &operator=(const PassoDaCritica &) = delete;
};

// A filter set on a record-source set for the length of one check; switched off again at the end.
class FiltroDaCritica {
public:
    FiltroDaCritica(RowSet &conjunto, RowSet::Predicado predicado) : m_conjunto(conjunto)
    {
        m_conjunto.first();
        // Any filter left on the set is dropped before the new one is applied, so the loop sees
        // only the rows this predicate keeps.
        m_conjunto.semFiltro();
        m_conjunto.filtrar(std::move(predicado));
    }
    // The set belongs to the caller, so it is handed back without this check's filter.
    ~FiltroDaCritica() { m_conjunto.semFiltro(); }
    FiltroDaCritica(const FiltroDaCritica &) = delete;
    FiltroDaCritica &operator=(const FiltroDaCritica &) = delete;

private:
    RowSet &m_conjunto;
};

// First row of each value of a column, over all rows. A NULL is no value: it is never found and never
// finds anything.
QHash<QString, int> primeiraLinhaPorValor(const RowSet &conjunto, const QString &campo)
{
    const int coluna = conjunto.indiceCampoObrigatorio(campo);
    QHash<QString, int> indice;
    // Walking from the last row up lets earlier rows overwrite later ones. Values A, B, A in rows
    // 0, 1 and 2 insert A at 2, then B at 1, then A at 0, so A ends mapped to row 0.
    for (int l = conjunto.quantidadeLinhas() - 1; l >= 0; --l) {
        const QVariant &v = conjunto.valorEm(l, coluna);
        if (!v.isNull())
            indice.insert(v.toString(), l);
    }
    return indice;
}

// Looks a value up in an index made by primeiraLinhaPorValor; -1 when it is not there or NULL.
int linhaDoValor(const QHash<QString, int> &indice, const QVariant &valor)
{
    return valor.isNull() ? -1 : indice.value(valor.toString(), -1);
}

// A secretariat code as the database compares it: trailing blanks do not count.
QString chaveSecretaria(const RowSet &linha)
{
    return SemBrancosFinais(linha.texto(QStringLiteral("cdsecreta")));
}

QString textoAparado(const RowSet &linha, const QString &campo)
{
    return linha.texto(campo).trimmed();
}

} // namespace

TCriticasController::TCriticasController(const QString &pMes, const RowSet &pCliente,
                                         const QString &pSQLPadrao)
    : FCliente(pCliente)
{
    MostrarStatus(QStringLiteral("Aguarde, sistema iníciando críticas!"));
    FMes = pMes;
    FSQlPadrao = pSQLPadrao;
}

QString TCriticasController::tabelaDoMes(const QString &prefixo) const
{
    // For example, the prefix KVB010 plus the checked month text gives the table that the event
    // check opens.
    return prefixo + Sql::ValidarMes(FMes);
}

bool TCriticasController::ValidaTabelaCargosEcontas()
{
    MostrarStatus(QStringLiteral("Aguarde, sistema verificando tabela de cargos e-contas!"));
    // FIRST 1 reads at most one row, so this only asks whether the table has any rows. This check
    // takes no progress step.
    return RowSet::abrir(QStringLiteral("SELECT FIRST 1 codigo FROM CARGO_ECONTAS")).recordCount() > 0;
}

QStringList TCriticasController::VerificaCodigoTCMCliente()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando tabela de clientes e-contas!"));
    QStringList criticas;
    RowSet cliente = RowSet::abrir(QStringLiteral("SELECT * FROM KVB003"));
    cliente.first();
    // Only the first row of KVB003 is checked, and only by the length of its text, so any six
    // characters pass.
    if (cliente.texto(QStringLiteral("codtcm")).length() != 6)
        criticas << QStringLiteral("Cliente: %1 - Encontra-se com código de unidade gestora inválido!")
                        .arg(cliente.texto(QStringLiteral("descricao")));
    return criticas;
}

QStringList TCriticasController::RetornaEventosNaoConfigurados()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando eventos não configurados!"));
    QStringList criticas;
    RowSet eventos = RowSet::abrir(QStringLiteral("SELECT * FROM ") + tabelaDoMes(QStringLiteral("KVB010")));
    // The set is local to this check, so its filter is never switched off.
    eventos.filtrar(FiltrosCriticas::EventoNaoConfigurado(eventos));
    for (eventos.first(); !eventos.eof(); eventos.next())
        criticas << QStringLiteral("Evento: ") + eventos.texto(QStringLiteral("codigo")) +
                        QStringLiteral(" - Descrição: ") + eventos.texto(QStringLiteral("descricao"));
    return criticas;
}

QStringList TCriticasController::RetornaCriticasNosTiposDeCargos()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando tipos de cargos"));
    QStringList criticas;
    RowSet cargos = RowSet::abrir(SqlCriticas::TiposDeCargosNaoInformados());
    // codigo is shown as stored, while descricao and vinculo are trimmed.
    for (cargos.first(); !cargos.eof(); cargos.next())
        criticas << QStringLiteral("Código: ") + cargos.texto(QStringLiteral("codigo")) +
                        QStringLiteral(" - Descrição: ") + textoAparado(cargos, QStringLiteral("descricao")) +
                        QStringLiteral(" - Vínculo: ") + textoAparado(cargos, QStringLiteral("vinculo"));
    return criticas;
}

QStringList TCriticasController::RetornarCriticasSobCadastroCliente()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando tabela de clientes!"));
    // No query runs for this check: it reads the client row given to the constructor and adds one
    // message for each empty or NULL field, in this order.
    static const std::pair<const char *, const char *> campos[] = {
        {"codibge_municipio", "Código município IBGE não informado no cadastro de cliente."},
        {"cgc", "CNPJ não informado no cadastro de cliente."},
        {"codorgao", "Código orçamentário não informado no cadastro de cliente."},
        {"codtcm", "Código unidade gestora não informado no cadastro de cliente."},
        {"tipoorgao", "Tipo do órgão não informado no cadastro de cliente."},
    };
    QStringList criticas;
    for (const auto &[campo, critica] : campos)
        if (SeForVazioOuNulo(FCliente.texto(QLatin1String(campo))))
            criticas << QString::fromUtf8(critica);
    return criticas;
}

QStringList TCriticasController::RetornaCriticasNosTiposDeCargosComVagasZeradas()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando tipos de cargos com vagas zeradas..."));
    QStringList criticas;
    RowSet cargos = RowSet::abrir(SqlCriticas::CargosComVagasZeradas());
    for (cargos.first(); !cargos.eof(); cargos.next())
        criticas << QStringLiteral("Código: ") + cargos.texto(QStringLiteral("codigo")) +
                        QStringLiteral(" - Descrição: ") + textoAparado(cargos, QStringLiteral("descricao")) +
                        QStringLiteral(" - com total de vagas zeradas...");
    return criticas;
}

QStringList TCriticasController::RetornaSituacaoFuncionalComCriticas()
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando situação funcional"));
    QStringList criticas;
    RowSet servidores = RowSet::abrir(SqlCriticas::ServidoresSemSituacaoFuncional(FMes));
    for (servidores.first(); !servidores.eof(); servidores.next())
        criticas << QStringLiteral("Servidor: ") + servidores.texto(QStringLiteral("matricula")) +
                        QStringLiteral(" - ") + textoAparado(servidores, QStringLiteral("nome"));
    return criticas;
}

QStringList TCriticasController::RetornaServidoresComTiposCargosInvalidos()
{
    // The empty status keeps the previous check's text on screen while this query runs.
    PassoDaCritica passo{QString()};
    QStringList criticas;
    RowSet servidores = RowSet::abrir(SqlCriticas::ServidoresComTiposCargosInvalidos(FMes));
    for (servidores.first(); !servidores.eof(); servidores.next())
        criticas << QStringLiteral("Funcionário: ") + servidores.texto(QStringLiteral("matricula")) +
                        QStringLiteral("-") + servidores.texto(QStringLiteral("nome")) +
                        QStringLiteral(" - Cargo Econtas ") + servidores.texto(QStringLiteral("econtas"));
    return criticas;
}

QStringList TCriticasController::RetornaCriticaDeCargosSemNumeroLeiCriacao(RowSet &pTabela)
{
    PassoDaCritica passo(
        QStringLiteral("Aguarde, sistema verificando cargos sem informações de lei de criação!"));
    QStringList criticas;
    // The loop walks only the record-030 rows the filter keeps, and the filter is removed when the
    // function returns, after the list is built.
    FiltroDaCritica filtro(pTabela, FiltrosCriticas::CargoSemNumeroLeiCriacao(pTabela));
    for (pTabela.first(); !pTabela.eof(); pTabela.next())
        criticas << QStringLiteral("Código: ") + pTabela.texto(QStringLiteral("codigo")) +
                        QStringLiteral(" - Descrição: ") +
                        textoAparado(pTabela, QStringLiteral("descricao")) +
                        QStringLiteral(" - Falta número do ato!");
    return criticas;
}

QStringList TCriticasController::RetornaCriticasSobUnidadesGestoras(RowSet &pTabela)
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema montando críticas do ECONTAS 010!"));
    QStringList criticas;
    pTabela.first();
    // Record-010 rows are indexed by unit code; with repeated codes, only the first row with that
    // code is compared.
    const QHash<QString, int> unidades = primeiraLinhaPorValor(pTabela, QStringLiteral("CODUNDGESTOR"));
    const int tipoOrgao = pTabela.indiceCampoObrigatorio(QStringLiteral("tipoorgao"));
    RowSet secretarias = RowSet::abrir(SqlCriticas::SecretariasDasUnidadesGestoras(FMes));
    for (secretarias.first(); !secretarias.eof(); secretarias.next()) {
        // A unit code that is missing from record 010, or is NULL, gives no critique in this
        // check.
        const int linha = linhaDoValor(unidades, secretarias.valor(QStringLiteral("codundgestor")));
        if (linha < 0)
            continue;
        // When the loop ends, the cursor of record 010 is left on the last matched row.
        pTabela.irParaLinha(linha);
        const QString tipo = secretarias.texto(QStringLiteral("tipoorgao"));
        // For example, if record 010 holds type "2" for the code and the secretariat row gives
        // "1", the texts differ and a line is added; equal texts add nothing.
        if (pTabela.textoEm(linha, tipoOrgao) == tipo)
            continue;
        criticas << QStringLiteral("CNPJ: ") + FormataCNPJ(secretarias.texto(QStringLiteral("CNPJ"))) +
                        QStringLiteral(" - Secretária: ") + secretarias.texto(QStringLiteral("cdsecreta1")) +
                        QStringLiteral("-") + QStringLiteral(" Código unidade gestora: ") +
                        secretarias.texto(QStringLiteral("codundgestor")) + QStringLiteral("-") +
                        QStringLiteral(" Tipo orgão: ") + tipo + QStringLiteral("-") +
                        QStringLiteral(" Descrição: ") + secretarias.texto(QStringLiteral("descricao"));
    }
    return criticas;
}

QStringList TCriticasController::RetornaCriticasUnidadesOrcamentariasNaoConfiguradas()
{
    PassoDaCritica passo(
        QStringLiteral("Aguarde, sistema verificando unidades orçamentarias não configuradas!"));
    QStringList criticas;
    RowSet setores = RowSet::abrir(QStringLiteral("SELECT * FROM ") + tabelaDoMes(QStringLiteral("KVB006")));
    // Only the sectors kept by FiltrosCriticas::SetorEnviadoAoTribunal are checked.
    setores.filtrar(FiltrosCriticas::SetorEnviadoAoTribunal(setores));
    const RowSet unidades = RowSet::abrir(QStringLiteral("SELECT CODIGO_UNIDADE FROM UNIDADE_ORCAMENTARIA"));
    const QHash<QString, int> configuradas =
        primeiraLinhaPorValor(unidades, QStringLiteral("CODIGO_UNIDADE"));
    for (setores.first(); !setores.eof(); setores.next()) {
        // A NULL CODUNDORCA never matches, so a sector without one is always reported.
        if (linhaDoValor(configuradas, setores.valor(QStringLiteral("CODUNDORCA"))) >= 0)
            continue;
        // The secretariat and sector codes are joined with no separator between them.
        criticas << QStringLiteral("Setor: ") + setores.texto(QStringLiteral("cdsecreta")) +
                        setores.texto(QStringLiteral("cdsetor")) + QStringLiteral(" - Descrição: ") +
                        setores.texto(QStringLiteral("descricao"));
    }
    return criticas;
}

QStringList TCriticasController::RetornaCriticasSobUnidadesOrcamentarias(RowSet &pTabela,
                                                                         QStringList &pListarSetorComCriticas)
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando informações do Criticas econtas 020!"));
    QStringList criticas;
    // The selection is read once and is used by both halves of the check.
    const QSet<QString> daSelecao = secretariasDaSelecao();
    RowSet secretarias = RowSet::abrir(SqlCriticas::SecretariasDoMes(FMes));
    for (secretarias.first(); !secretarias.eof(); secretarias.next())
        if (daSelecao.contains(chaveSecretaria(secretarias)) &&
            SeForVazioOuNulo(secretarias.texto(QStringLiteral("codundorca"))))
            criticas << QStringLiteral("Código: ") + secretarias.texto(QStringLiteral("cdsecreta")) +
                            QStringLiteral(" - ") + QStringLiteral(" Descrição: ") +
                            secretarias.texto(QStringLiteral("descricao"));
    // This is a second step, on top of the one PassoDaCritica takes on leaving; PassosDaCritica
    // counts both.
    avancarUmPasso();
    // Appends to the caller's list instead of replacing it.
    pListarSetorComCriticas += setoresSemUnidadeDoRegistro020(pTabela, daSelecao);
    return criticas;
}

// The non-null secretariat codes of the base selection.
QSet<QString> TCriticasController::secretariasDaSelecao() const
{
    QSet<QString> codigos;
    // The read set is used only when it is open and has a cdsecreta column; otherwise the base
    // selection query runs.
    const int lida =
        FSelecaoLida && FSelecaoLida->aberto() ? FSelecaoLida->indiceCampo(QStringLiteral("cdsecreta")) : -1;
    if (lida >= 0) {
        for (int l = 0; l < FSelecaoLida->quantidadeLinhas(); ++l)
            if (!FSelecaoLida->valorEm(l, lida).isNull())
                codigos.insert(SemBrancosFinais(FSelecaoLida->textoEm(l, lida)));
        // An open read set with no rows returns an empty set without a query, and then both halves
        // of the 020 check report nothing.
        return codigos;
    }
    RowSet selecao = RowSet::abrir(SqlCriticas::SecretariasDaSelecao(FSQlPadrao));
    for (selecao.first(); !selecao.eof(); selecao.next())
        if (!selecao.nulo(QStringLiteral("cdsecreta")))
            codigos.insert(chaveSecretaria(selecao));
    return codigos;
}

// Sectors of the payroll whose budget unit is not among the record-020 rows.
QStringList TCriticasController::setoresSemUnidadeDoRegistro020(RowSet &pTabela,
                                                                const QSet<QString> &pSecretarias)
{
    QStringList criticas;
    pTabela.first();
    const QHash<QString, int> unidades = primeiraLinhaPorValor(pTabela, QStringLiteral("codundorca"));
    RowSet setores = RowSet::abrir(SqlCriticas::SetoresDoMes(FMes));
    for (setores.first(); !setores.eof(); setores.next()) {
        // Sectors of secretariats outside the selection are not judged.
        if (!pSecretarias.contains(chaveSecretaria(setores)))
            continue;
        const int linha = linhaDoValor(unidades, setores.valor(QStringLiteral("codundorca")));
        // A match only moves the cursor of record 020. A line is added only when the unit code is
        // missing there or is NULL.
        if (linha >= 0) {
            pTabela.irParaLinha(linha);
        } else {
            criticas << QStringLiteral("Secretária: ") + setores.texto(QStringLiteral("cdsecreta")) +
                            QStringLiteral(" - ") + QStringLiteral("Setor: ") +
                            setores.texto(QStringLiteral("cdsetor")) + QStringLiteral(" - ") +
                            QStringLiteral("Código orçamentário: ") +
                            setores.texto(QStringLiteral("codundorca")) + QStringLiteral(" - ") +
                            QStringLiteral("Descrição: ") + setores.texto(QStringLiteral("descricao"));
        }
        // Keeps the window responsive through a long sector list without moving the bar.
        ProcessarEventos();
    }
    return criticas;
}

QStringList TCriticasController::RetornaFuncionariosComCriticas(RowSet &pTabela)
{
    PassoDaCritica passo(QStringLiteral("Aguarde, sistema verificando funcionários!"));
    QStringList criticas;
    // The filter is built from the same set it filters and is dropped when the function returns.
    FiltroDaCritica filtro(pTabela, FiltrosCriticas::FuncionarioComDadosIncompletos(pTabela));
    for (pTabela.first(); !pTabela.eof(); pTabela.next())
        criticas << QStringLiteral("Funcionário: ") + pTabela.texto(QStringLiteral("matricula")) +
                        QStringLiteral(" - ") + pTabela.texto(QStringLiteral("nome")) +
                        QStringLiteral(" - Com as seguintes criticas: ") +
                        FiltrosCriticas::CriticasDoFuncionario(pTabela);
    return criticas;
}
