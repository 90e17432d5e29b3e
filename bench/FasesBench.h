#pragma once
// The phases of a month as the window and the batch command run them, measured.
#include "Medicao.h"

#include "econtas/EstadoEcontas.h"

#include <QByteArray>
#include <QStringList>

class GravadorDeConsultas;

// The critique of the selected competence; bloqueou: its findings block the generation.
Medida MedirCriticas(TEstadoEcontas &estado, bool &bloqueou);

// The generation of the selected competence (the staff-only question answered by the operator).
Medida MedirGeracao(TEstadoEcontas &estado);

// The export of the selected competence into a folder of its own under pasta; bytes: what it wrote.
// doResumo, when given, records the queries the summary runs (while the Conferência status shows).
Medida MedirExportacao(TEstadoEcontas &estado, const QString &pasta, qint64 &bytes,
                       GravadorDeConsultas *doResumo = nullptr);

// The Conferência of the selected competence against another generated one (empty: the month before
// it): rows read are the work rows of both, rows written the findings.
Medida MedirConferencia(const TEstadoEcontas &estado, const QString &anterior);

// The SHA-256 of every work-table row of the competence as sorted text lines: two generations that
// wrote the same rows give the same digest. Only the digest is kept between generations, so the
// second one is measured without the first one's rows held beside it.
QByteArray RetratoDaGeracao(const QString &competencia);
