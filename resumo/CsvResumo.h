#pragma once
// The summary as a spreadsheet file that Brazilian spreadsheets open directly: UTF-8 with BOM, ";"
// between fields, decimal comma, no thousands separator, CR LF line ends, one line per managing unit
// (UO empty) and per budget unit, then the competence's total.
#include <QByteArray>
#include <QString>

struct ResumoCompetencia;

inline const QString CabecalhoCsvResumo = QStringLiteral(
    "UG;UO;Descrição;Registros 010;Registros 020;Registros 030;Registros 040;Registros 041;Registros 042;"
    "Registros 043;Servidores;Pagamentos;Remuneração base;Gratificações;Outras remunerações;Descontos;"
    "Contribuição previdenciária;IRRF;Diárias;Valor das diárias");

QByteArray ConteudoCsvResumo(const ResumoCompetencia &resumo);

// The conventions shared with the other CSV files: a text field quoted when it holds the separator, a
// quote or a line break; the lines joined with CR LF after the BOM.
QString CampoCsv(const QString &texto);
QByteArray ArquivoCsv(const QStringList &linhas);
