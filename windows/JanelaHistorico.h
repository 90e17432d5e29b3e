#pragma once
// The history of the program's actions on screen: the selected competence's rows, the latest first, or
// with "Todas as competências do ano" every competence of the payroll year; and the court's receipt of
// the competence's last export, recorded from here.
#include "econtas/Historico.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmHistorico : public QDialog {
    Q_OBJECT
public:
    TfrmHistorico(QWidget *parent, QString ano, QString competencia, QString operador);

    // Opens the window (modal over its parent, destroyed on close); without the program's tables the
    // operator is told why and nothing opens.
    static TfrmHistorico *Abrir(QWidget *parent, const QString &ano, const QString &competencia,
                                const QString &operador);

    QLabel *lblTitulo = nullptr;
    QCheckBox *chkTodas = nullptr;
    QTableWidget *tblHistorico = nullptr;
    QPushButton *btnProtocolo = nullptr;
    QPushButton *btnFechar = nullptr;

    // Reads the rows again and fills the table.
    void atualizar();
    // Records the receipt of the competence's last export (what the receipt dialog asks for).
    bool registrarProtocolo(const QString &numero, const QDate &data);

signals:
    void protocoloRegistrado();

private:
    void pedirProtocolo();

    QString m_ano;
    QString m_competencia;
    QString m_operador;
};
