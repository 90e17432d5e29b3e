#pragma once
// Check digits of the Brazilian registers the payroll holds: CPF (people), PIS/PASEP (workers) and
// CNPJ (entities). The completing functions take the base digits and append the check digits. CPF and
// CNPJ: two modulo-11 digits; PIS/PASEP: one, with the weights 3 2 9 8 7 6 5 4 3 2.
#include <QString>

namespace DigitosVerificadores {

QString CompletarCPF(const QString &noveDigitos);
QString CompletarPIS(const QString &dezDigitos);
QString CompletarCNPJ(const QString &dozeDigitos);

// What is wrong with a number, in the order it is checked: its length (digits only), one digit
// repeated all along (a filler the registers refuse), or its check digits.
enum class Problema { Nenhum, Tamanho, DigitoRepetido, DigitoVerificador };
Problema ProblemaCPF(const QString &cpf);
Problema ProblemaPIS(const QString &pis);
Problema ProblemaCNPJ(const QString &cnpj);

bool CPFValido(const QString &cpf);
bool PISValido(const QString &pis);
bool CNPJValido(const QString &cnpj);

} // namespace DigitosVerificadores
