#pragma once
// What the Conferência finds in a competence before it goes to the court: each finding with its level
// (what a court's validator would reject, or what the clerk should look at before sending), its group,
// where it is (UG/UO, registration and name, or a unit's code and name), the value found and why it
// matters; and each unit of this month beside the month it is compared with. The checks are in
// conferencia/; here the findings become text, a CSV file and (resumo/pdf) the report's section.
#include "common/uUtil.h"
#include "db/Dinheiro.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class NivelAchado { Impeditivo, Informativo };

struct GrupoAchado {
    const char *codigo; // what the clerk names the group by ("CPF", "ACUMULO")
    NivelAchado nivel;
    QString titulo;
};

// Every group, in the report's order: the blocking ones first.
const QList<GrupoAchado> &GruposAchados();
const GrupoAchado *GrupoDeCodigo(const QString &codigo);

struct Achado {
    QString grupo = {}; // a code of GruposAchados()
    QString ug = {};
    QString uo = {};
    QString chave = {}; // the registration, or the code of a unit or position
    QString nome = {};
    QString valor = {}; // the value found
    QString motivo = {};
    // "aceito por <operador> em dd/mm/aaaa: <texto>" when the clerk accepted it in this competence.
    QString aceite = {};
    // "aceito em MM/AAAA" when the same finding was accepted in an earlier competence only.
    QString aceiteAnterior = {};
    NivelAchado nivel() const;
    bool aceito() const { return !aceite.isEmpty(); }
};

// One budget unit's staff and gross pay in the competence compared with and in this one.
struct QuadroUnidade {
    QString ug;
    QString uo;
    QString descricao;
    int servidoresAntes = 0;
    int servidoresAgora = 0;
    Dinheiro brutoAntes;
    Dinheiro brutoAgora;
};

struct ResultadoConferencia {
    QString competencia; // MMYYYY
    QString anterior;    // the competence compared with; empty when there was none generated
    double limitePercentual = 30;
    QList<Achado> achados; // in the report's order
    QList<QuadroUnidade> unidades;

    // The findings of a level, those accepted left out; and those accepted.
    int quantidade(NivelAchado nivel) const;
    int quantidade(const QString &grupo) const;
    int aceitos() const;
};

QString NomeDoNivel(NivelAchado nivel); // "impeditivo", "informativo"
// "Conferência: N impeditivos, M informativos", then ", K aceitos" when the clerk accepted some.
QString TextoContagemConferencia(const ResultadoConferencia &r);
// The findings grouped by level and group with their counts, then the units side by side.
QStringList LinhasConferencia(const ResultadoConferencia &r);
// "UG 00101 UO 02001 matrícula 000123 NOME: valor - motivo", then the acceptance in brackets.
QString TextoAchado(const Achado &a);
// The reason, then the acceptance (or the hint of an earlier one) in brackets.
QString MotivoComAceite(const Achado &a);
// "12 → 10 (-2)" and "R$ a → R$ b (R$ d)" of a unit.
QString TextoQuadroUnidade(const QuadroUnidade &q);

// CONFERENCIA-MMYYYY.csv: UTF-8 with BOM, ";", CR LF, as the summary's CSV.
inline const QString CabecalhoCsvConferencia =
    QStringLiteral("Nível;Grupo;UG;UO;Matrícula;Nome;Valor;Motivo");
QString NomeArquivoConferencia(const QString &competencia);
QByteArray ConteudoCsvConferencia(const ResultadoConferencia &r);
