#pragma once
// The Conferência of a competence on the summary window's second page: the findings grouped by level
// and group with their counts (each group opens to its rows), each unit beside the month compared with,
// and "Salvar PDF" and "Salvar CSV" of the Conferência alone.
#include "resumo/DocumentoResumo.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;
class ModeloAchados;

class TPaginaConferencia : public QWidget {
    Q_OBJECT
public:
    // The document's header and its Conferência (which it must hold).
    TPaginaConferencia(QWidget *parent, DocumentoResumo documento);

    QLabel *lblContagem = nullptr;
    QTreeView *arvAchados = nullptr;
    ModeloAchados *modeloAchados = nullptr;
    QTableWidget *tblUnidades = nullptr;
    QPushButton *btnSalvarPdf = nullptr;
    QPushButton *btnSalvarCsv = nullptr;

private:
    void preencherAchados();
    // Asks the justification and records the acceptance of an informative finding (its index).
    void aceitarAchado(int indice);
    void preencherUnidades();
    const ResultadoConferencia &conferencia() const { return *m_documento.conferencia; }

    DocumentoResumo m_documento;
};
