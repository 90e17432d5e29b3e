#pragma once
// The rows of a query Qt's driver has run, one at a time, each value as the program reads it: CHAR
// texts without their trailing blanks, and texts the engine hands over untranslated decoded in the
// office's code page (LeitorNativo). RowSet keeps the rows it reads here; a walk over a whole work table
// that only adds its rows up reads them here without keeping them.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class LeitorNativo;

// A value read as a text, as the program reads every cell as one: NULL is an empty text (a typed NULL,
// of an INTEGER column say, would read as "0" through QVariant::toString).
QString TextoDoValor(const QVariant &v);

class LeituraConsulta {
public:
    // consulta: executed, forward only.
    explicit LeituraConsulta(QSqlQuery &consulta);
    ~LeituraConsulta();
    LeituraConsulta(const LeituraConsulta &) = delete;
    LeituraConsulta &operator=(const LeituraConsulta &) = delete;

    const QSqlRecord &registro() const { return m_registro; }
    bool ehChar(int coluna) const { return m_char[size_t(coluna)]; }
    // The column of a field, in any case; a missing one raises a Falha.
    int indice(const QString &campo) const;

    // The next row; false after the last. A failed fetch raises a Falha.
    bool proxima();
    QVariant valor(int coluna) const;
    QString texto(int coluna) const { return TextoDoValor(valor(coluna)); }

private:
    QSqlQuery &m_consulta;
    QSqlRecord m_registro;
    std::vector<bool> m_char;
    std::unique_ptr<LeitorNativo> m_nativo;
    quint64 m_lidas = 0;
};

// Runs a SELECT with its values bound and hands each row to porLinha, in the order the statement gives.
void PercorrerConsulta(const QString &sql, const QVariantList &valores,
                       const std::function<void(const LeituraConsulta &)> &porLinha);
