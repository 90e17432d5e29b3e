/*
 * Reads and writes the clerk's acceptances of informative findings, keyed by group and key joined
 * with a bar. AplicarAceites loads the whole table once. It marks each acceptable finding either
 * with this competence's acceptance or with a hint naming the latest earlier competence that
 * accepted it. AceitarAchado checks the group, the table and the finding before writing, then
 * stores the row inside a transaction run through the action record.
 */
#include "conferencia/AceitesConferencia.h"

#include "common/Falha.h"
#include "common/Relogio.h"
#include "db/Datas.h"
#include "db/RowSet.h"
#include "db/Sql.h"
#include "dominio/Competencia.h"
#include "econtas/RegistroDeAcao.h"
#include "econtas/TabelasProprias.h"

#include <QHash>

#include <algorithm>

namespace {

QString Chave(const QString &grupo, const QString &chave)
{
    return grupo + QLatin1Char('|') + chave;
}

struct Aceite {
    QString competencia;
    QString texto;
    QString operador;
    QDateTime momento;
};

QString TextoAceite(const QString &operador, const QDateTime &momento, const QString &texto)
{
    return QStringLiteral("aceito por %1 em %2: %3")
        .arg(operador, momento.toString(QStringLiteral("dd/MM/yyyy")), texto);
}

} // namespace

bool GrupoAceitavel(const QString &grupo)
{
    // An unknown group code has no entry, so it is not acceptable.
    const GrupoAchado *g = GrupoDeCodigo(grupo);
    return g && g->nivel == NivelAchado::Informativo;
}

void AplicarAceites(ResultadoConferencia &r)
{
    if (!TabelasProprias::Disponiveis())
        return;
    QHash<QString, Aceite> destaCompetencia, anteriores;
    RowSet linhas = RowSet::abrir(
        QStringLiteral("SELECT COMPETENCIA, GRUPO, CHAVE, TEXTO, OPERADOR, MOMENTO FROM ECONTAS_ACEITES"));
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const Aceite a{linhas.texto(QStringLiteral("COMPETENCIA")), linhas.texto(QStringLiteral("TEXTO")),
                       linhas.texto(QStringLiteral("OPERADOR")),
                       DiasParaDataHora(linhas.data(QStringLiteral("MOMENTO")))};
        const QString chave =
            Chave(linhas.texto(QStringLiteral("GRUPO")), linhas.texto(QStringLiteral("CHAVE")));
        // A row of this competence goes to its own table. A row of an earlier competence replaces
        // a kept one only when it is later, so the latest earlier acceptance wins. Rows of later
        // competences are ignored.
        if (a.competencia == r.competencia)
            destaCompetencia.insert(chave, a);
        else if (CompetenciaEmOrdem(a.competencia) < CompetenciaEmOrdem(r.competencia) &&
                 (!anteriores.contains(chave) || CompetenciaEmOrdem(anteriores.value(chave).competencia) <
                                                     CompetenciaEmOrdem(a.competencia)))
            anteriores.insert(chave, a);
    }
    for (Achado &achado : r.achados) {
        if (!GrupoAceitavel(achado.grupo))
            continue;
        const QString chave = Chave(achado.grupo, achado.chave);
        // An acceptance in this competence takes precedence; the hint shows only when there is
        // none, for example "aceito em 01/2024" for competence 012024.
        if (destaCompetencia.contains(chave)) {
            const Aceite &a = destaCompetencia[chave];
            achado.aceite = TextoAceite(a.operador, a.momento, a.texto);
        } else if (anteriores.contains(chave)) {
            achado.aceiteAnterior =
                QStringLiteral("aceito em %1").arg(CompetenciaLegivel(anteriores[chave].competencia));
        }
    }
}

QString AceitarAchado(const ResultadoConferencia &r, const QString &operador, const QString &grupo,
                      const QString &chave, const QString &justificativa)
{
    if (!GrupoAceitavel(grupo))
        throw Falha(QStringLiteral("Só um achado informativo pode ser aceito: %1 não é um grupo informativo.")
                        .arg(grupo));
    if (!TabelasProprias::Disponiveis())
        throw Falha(QStringLiteral("O histórico não está disponível neste banco: o aceite não foi gravado."));
    const bool existe = std::any_of(r.achados.cbegin(), r.achados.cend(),
                                    [&](const Achado &a) { return a.grupo == grupo && a.chave == chave; });
    if (!existe)
        throw Falha(QStringLiteral("A conferência da competência %1 não tem o achado %2 %3.")
                        .arg(CompetenciaLegivel(r.competencia), grupo, chave));
    RegistroDeAcao registro(AcaoHistorico::Aceite, r.competencia, operador);
    // The moment is taken once, so the stored row and the returned text carry the same date.
    const QDateTime momento = Agora();
    registro.executar([&] {
        Sql::Transacao transacao;
        // MATCHING on competence, group and key turns a second acceptance of the same finding into
        // an update of its text, operator and moment. The text and the operator are cut to 2000
        // and 100 characters.
        Sql::Executar(
            QStringLiteral("UPDATE OR INSERT INTO ECONTAS_ACEITES (COMPETENCIA, GRUPO, CHAVE, TEXTO, "
                           "OPERADOR, MOMENTO) VALUES (?, ?, ?, ?, ?, ?) MATCHING (COMPETENCIA, "
                           "GRUPO, CHAVE)"),
            {r.competencia, grupo, chave, justificativa.left(2000), operador.left(100), momento});
        DetalhesAcao detalhes;
        // The history message carries the justification uncut.
        detalhes.mensagem = QStringLiteral("%1 %2: %3").arg(grupo, chave, justificativa);
        registro.concluir(detalhes);
        transacao.commit();
    });
    return TextoAceite(operador, momento, justificativa.left(2000));
}
