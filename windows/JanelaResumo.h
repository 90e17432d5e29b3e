#pragma once
// The summary of a generated competence on screen: on its first page the table per unit and the
// differences against the payroll, as the report on paper lays them out, with "Salvar PDF" and "Salvar
// CSV"; on the second, "Conferência", what the competence's Conferência found.
#include "resumo/DocumentoResumo.h"

#include <QDialog>

struct TEstadoEcontas;

class QPushButton;
class QTabWidget;
class QTextBrowser;
class TPaginaConferencia;

class TfrmResumo : public QDialog {
    Q_OBJECT
public:
    // The Conferência page is there when the document holds the Conferência.
    TfrmResumo(QWidget *parent, DocumentoResumo documento);

    // Opens the window (modal over its parent, destroyed on close) for the selected competence, with its
    // Conferência; a failure to read it is shown and gives nullptr.
    static TfrmResumo *Abrir(QWidget *parent, const TEstadoEcontas &estado);

    QTabWidget *paginas = nullptr;
    QTextBrowser *txtResumo = nullptr;
    QPushButton *btnSalvarPdf = nullptr;
    QPushButton *btnSalvarCsv = nullptr;
    TPaginaConferencia *pagConferencia = nullptr;

private:
    QWidget *paginaResumo();

    DocumentoResumo m_documento;
};
