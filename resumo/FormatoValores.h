#pragma once
// Money as the clerk reads it: "R$ 1.234,56" on screen and paper, "1234,56" in the spreadsheet file.
// Both show two decimals, the amount rounded to cents as the export file carries it.
#include "db/Dinheiro.h"

#include <QString>

QString FormatarReais(Dinheiro valor);
QString FormatarDecimalPlanilha(Dinheiro valor);
