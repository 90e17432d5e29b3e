#pragma once
// The queries a phase runs, recorded while it runs and then run again on their own: each with its values,
// every row fetched and every value read, nothing kept. Their time is what the phase cannot go below on
// this engine and this machine as long as it asks these questions, whatever it does with the answers.
#include "Medicao.h"

#include <QList>
#include <QString>
#include <QVariantList>

struct ConsultaGravada {
    QString sql;
    QVariantList valores;
};

// Records the queries (SELECT statements) run while it is on, from its construction to its end.
class GravadorDeConsultas {
public:
    GravadorDeConsultas();
    ~GravadorDeConsultas();
    GravadorDeConsultas(const GravadorDeConsultas &) = delete;
    GravadorDeConsultas &operator=(const GravadorDeConsultas &) = delete;

    void ligar(bool ligado) { m_ligado = ligado; }
    const QList<ConsultaGravada> &consultas() const { return m_consultas; }

private:
    bool m_ligado = true;
    QList<ConsultaGravada> m_consultas;
};

// Runs the queries again, in their order; rows read are the rows they returned.
Medida RepetirConsultas(const QList<ConsultaGravada> &consultas);
