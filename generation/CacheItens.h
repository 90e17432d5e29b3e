#pragma once
// Sets the item and payment builders load once per generation: the event slots of a sheet summed per
// staff member and event code, the month's event definitions, the leaves covering the month, the FUNDEB
// marking of every staff member, each sheet's fixed events and proportional maternity values, and indexes of
// the sheet sets by registration. Each answers exactly what the matching per-staff statement answers.
#include "db/Dinheiro.h"
#include "db/RowSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

struct SomaEvento {
    QString codigo;
    Dinheiro valor;
};

// One row of the proportional values of a staff member on maternity leave.
struct ValorGestante {
    QString evento;
    Dinheiro valor;
};

struct DefinicaoEvento {
    QString tipograt; // all empty when the month's events table has no such code
    QString numgrat;
    QString natureza;
};

class TCacheItens {
public:
    // The event slots of one staff member summed per event code (codes in increasing order).
    const QList<SomaEvento> &somasDosSlots(const QString &folha, const QStringList &complementares,
                                           const QString &matricula);
    DefinicaoEvento definicaoEvento(const QString &mes, const QString &codigo);
    QString licencaGestante(const QString &mes, const QString &ano, const QString &matricula);
    // 2 or 1; nothing when the staff member has several personnel rows (the statement must then answer).
    std::optional<int> fundeb(const QString &mes, const QString &matricula);
    // Absolute rows of a sheet set whose MATRICULA is this, in the set's order.
    const QList<int> &linhasDaMatricula(const RowSet &conjunto, const QString &matricula);
    // The distinct sheet codes of a sheet set, in the order of their first row.
    const QStringList &folhasDoConjunto(const RowSet &conjunto);
    // The codes of the events fixed in a sheet, read once per sheet.
    const QSet<QString> &codigosFixos(const QString &folha);
    // The sheet's proportional values of one staff member and event in the payroll year, in the order
    // the table holds them: the sheet's rows are read once. Nothing when some collation could match
    // other rows too (registrations or events the same without accents and case): the statement answers.
    const QList<ValorGestante> *valoresGestante(const QString &ano, const QString &folha,
                                                const QString &matricula, const QString &evento);

private:
    QHash<QString, QHash<QString, QList<SomaEvento>>> m_somas; // "sheet|complementaries" -> matricula -> sums
    QHash<QString, QHash<QString, DefinicaoEvento>> m_definicoes; // month -> code -> definition
    QHash<QString, QHash<QString, QString>> m_licencas;           // month|year -> matricula -> code
    struct Fundeb {
        QHash<QString, QStringList> lotacoesPorMatricula;
        QHash<QString, QString> fundebPorLotacao;
    };
    QHash<QString, Fundeb> m_fundeb; // month -> marking
    QHash<const RowSet *, QHash<QString, QList<int>>> m_linhas;
    QHash<const RowSet *, QStringList> m_folhas;
    QHash<QString, QSet<QString>> m_fixos; // sheet -> codes of its fixed events
    struct GestantesDaFolha {
        QHash<QString, QList<ValorGestante>> porChave; // "matricula|event", trailing blanks aside
        QHash<QString, QString> chavePorSolta;         // the key without accents and case -> the key
        QSet<QString> soltasAmbiguas;                  // loose keys of two different keys
    };
    QHash<QString, GestantesDaFolha> m_gestantes; // "year|sheet"
};
