#pragma once
// The verbs of the batch command, each declared once in the table of Verbos(): its usage line, its
// arguments and options, what it needs before it runs and the function that does its work. A new verb
// is one row of that table and one function Verbo<Nome> in a file lote/Verbo<Nome>.cpp of its own; a new
// option is one line of lote/OpcoesLote.cpp, named in the rows of the verbs that take it.
#include "lote/Lote.h"
#include "lote/StatusSaida.h"

// What the dispatcher provides before the verb's function runs (each one implies those before it): the
// program started as the main window starts it, the competence of the first argument selected as a click
// on the month list would, the month through the critique (the window's generation button), the month
// generated (its export button).
enum class Requisito { Programa, Competencia, CompetenciaCriticada, CompetenciaGerada };

using FuncaoVerbo = StatusSaida (*)(ContextoLote &);
// A check of the verb's own values, made with the command line before the database is opened; false
// with the reason for a usage error.
using ValidacaoVerbo = bool (*)(const ArgumentosLote &, QString &erro);

struct DefinicaoVerbo {
    QString nome = {};
    QString argumentos = {}; // in the usage text: "MMYYYY PASTA"
    int minimoArgumentos = 0;
    int maximoArgumentos = 0;     // -1: any number
    QList<OpcaoLote> opcoes = {}; // in the order of the usage text
    Requisito requer = Requisito::Programa;
    // The status when the month is not yet where the verb needs it: conferir keeps 3 for what it finds.
    StatusSaida semRequisito = StatusSaida::InterrompidoPeloFluxo;
    bool mostraProgresso = false; // a live progress line on a terminal
    ValidacaoVerbo validar = nullptr;
    FuncaoVerbo executar = nullptr;

    QString uso() const; // the verb's line in the usage text
    const OpcaoLote *opcao(const QString &nome) const;
};

// Every verb the command knows, in the order of the usage text.
const QList<DefinicaoVerbo> &Verbos();
const DefinicaoVerbo *VerboDeNome(const QString &nome);

// Runs the verb of the command line: starts the program, provides what the verb requires and calls its
// function. A failure is told on stderr and ends with Falhou (CompetenciaOcupada for a competence in use
// elsewhere, InterrompidoPeloFluxo for a run the operator ended).
StatusSaida ExecutarVerbo(ContextoLote &contexto);

// Checks shared by verbs: the second argument is the export's base folder.
bool ValidarPastaNoSegundoArgumento(const ArgumentosLote &args, QString &erro);

StatusSaida VerboAceitar(ContextoLote &contexto);
bool ValidarAceite(const ArgumentosLote &args, QString &erro);
StatusSaida VerboComplementares(ContextoLote &contexto);
StatusSaida VerboConferir(ContextoLote &contexto);
bool ValidarOpcoesConferir(const ArgumentosLote &args, QString &erro);
StatusSaida VerboCriticas(ContextoLote &contexto);
StatusSaida VerboDesfazer(ContextoLote &contexto);
StatusSaida VerboExportar(ContextoLote &contexto);
// The export of exportar and processar: PASTA is the second argument; prints a resend, the folder and
// the Conferência's counts.
StatusSaida ExportarParaPasta(ContextoLote &contexto);
StatusSaida VerboGerar(ContextoLote &contexto);
StatusSaida VerboHistorico(ContextoLote &contexto);
bool ValidarHistorico(const ArgumentosLote &args, QString &erro);
StatusSaida VerboMeses(ContextoLote &contexto);
StatusSaida VerboProcessar(ContextoLote &contexto);
StatusSaida VerboProtocolo(ContextoLote &contexto);
bool ValidarProtocolo(const ArgumentosLote &args, QString &erro);
StatusSaida VerboResumo(ContextoLote &contexto);
StatusSaida VerboUnidades(ContextoLote &contexto);
bool ValidarTipoDeUnidade(const ArgumentosLote &args, QString &erro);
StatusSaida VerboVerificar(ContextoLote &contexto);
