#pragma once
// The Conferência's findings as a tree the view reads on demand: each level with its count, each group
// of the level with its count, each finding of the group. Tens of thousands of findings cost one pass to
// index by group and nothing more until the clerk opens a group: no item or widget exists per row.
#include "resumo/AchadosConferencia.h"

#include <QAbstractItemModel>
#include <QColor>

class ModeloAchados : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Coluna { ColAchado, ColUg, ColUo, ColNome, ColValor, ColMotivo, ColAceite, NumColunas };
    inline static const QString TextoAceitar = QStringLiteral("Aceitar...");
    // An accepted finding's cell: who accepted it, when and why are in its tooltip and in the reason.
    inline static const QString TextoAceito = QStringLiteral("aceito");
    // The widest text the acceptance column shows ("aceito em MM/AAAA" for an earlier competence's).
    inline static const QString TextoAceiteMaisLargo = QStringLiteral("aceito em 00/0000");

    // `podeAceitar` says whether the acceptances can be recorded at all (the program's tables exist).
    ModeloAchados(const ResultadoConferencia &r, const QColor &corInformativo, bool podeAceitar,
                  QObject *parent = nullptr);

    // Reads the findings again (after one was accepted): counts, texts and buttons.
    void recarregar();
    // The finding's index in the result, or -1 for a level or group row.
    int achadoDe(const QModelIndex &indice) const;
    // Whether the row offers "Aceitar...": an acceptable group's finding not yet accepted.
    bool aceitavel(const QModelIndex &indice) const;
    // The row of the finding `achado` in column `coluna`, for tests and for keeping the place.
    QModelIndex indiceDoAchado(int achado, int coluna = ColAchado) const;
    // A level's or group's row, for opening them.
    bool eTitulo(const QModelIndex &indice) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &indice, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Grupo {
        int nivel = 0;
        QString titulo;
        QList<int> achados; // indices into the result, in the report's order
    };
    struct Nivel {
        QString titulo;
        QColor cor;
        QList<int> grupos; // indices into m_grupos
    };
    void indexar();
    QVariant dadosDoTitulo(const QString &titulo, const QColor &cor, int coluna, int role) const;
    QVariant dadosDoAchado(int achado, int coluna, int role) const;

    const ResultadoConferencia &m_resultado;
    QColor m_corInformativo;
    bool m_podeAceitar;
    QList<Nivel> m_niveis;
    QList<Grupo> m_grupos;
    QList<int> m_grupoDoAchado; // per finding: its group, for finding its row
    QList<int> m_linhaDoAchado; // per finding: its row in the group
};
