#pragma once
// Every option of the batch command, named here once. The verb table says which verbs take which, in the
// order of their usage lines; the verbs read the values through ArgumentosLote's accessors.
#include <QString>

struct OpcaoLote {
    QString nome;         // as typed: "--csv"
    QString valor = {};   // what the value is, in the usage text ("ARQUIVO"); empty for a flag
    bool exigida = false; // the verb does nothing without it: its usage line shows no brackets
    bool temValor() const { return !valor.isEmpty(); }
    QString semTracos() const { return nome.mid(2); }
    OpcaoLote exigidaNoVerbo() const;
    QString uso() const; // "[--csv ARQUIVO]", "[--sim]", "--sim"
};

namespace Opcao {
extern const OpcaoLote Json, Sim, DataPagamento, VersaoArquivo, Enviar, Anterior, Limite, Csv, Pdf, Data;
// Every verb's.
extern const OpcaoLote Silencioso, Detalhes;
} // namespace Opcao
