#pragma once
// What the operating system said when a file or folder could not be written, in words a clerk can act
// on: the Portuguese cause first ("Não há espaço no disco para gravar o arquivo ..."), the system's own
// text kept for "Detalhes". Also the test seam that makes a named write fail as the system would.
#include "common/Falha.h"

#include <QString>

// A file or folder the system refused to write: the message already names the file and says why.
class FalhaDeGravacao : public Falha {
public:
    using Falha::Falha;
};

// "Não há espaço no disco para gravar o arquivo X. ...", "Sem permissão para gravar ..." and so on; for a
// cause without words of its own, "Não foi possível gravar o arquivo X (erro N do sistema; veja os
// detalhes)."
QString TextoDaFalhaDeGravacao(const QString &arquivo, int erro);
// The Falha of a file that could not be written (or created, flushed, closed), with the system's text
// under its details.
[[noreturn]] void FalharGravacao(const QString &arquivo, int erro);
// The same for a folder that could not be created or put in place.
[[noreturn]] void FalharPasta(const QString &pasta, int erro);

// The error number a test asked a write to fail with, 0 when none. The environment variable
// ECONTAS_FALHA_INJETADA="<ponto>=<erro>" names a point ("gravar:RESUMO-012024.pdf", "publicar") and the
// error (a number, or ENOSPC, EACCES, EIO, EROFS); "<ponto>=SIGKILL" ends the process there instead,
// as a power cut would; several are separated by ";". Never set outside the tests.
int FalhaInjetada(const QString &ponto);
