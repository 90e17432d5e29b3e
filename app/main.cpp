// TvEcontas <banco> <ano> <usuario>
#include "app/Inicio.h"
#include "app/OperadorJanelas.h"
#include "app/VigiaDeResposta.h"
#include "common/Idioma.h"
#include "db/EncerramentoPorSinal.h"
#include "db/FusoHorario.h"
#include "resumo/pdf/PdfResumo.h"
#include "windows/uEcontasCriticas.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    EncerrarAoReceberSinal();
    FixarFusoHorarioDoProcesso();
    QApplication app(argc, argv);
    InstalarPortugues(app);
    InstalarPdfResumo();
    OperadorJanelas operador;
    // Each call builds a new modal viewer over the active window from the lists given.
    operador.definirExibicaoCriticas([](const ListasCriticas &listas) {
        TfrmEcontasCriticas visualizador(listas, QApplication::activeWindow());
        visualizador.exec();
    });
    InstalarOperador(&operador);
    VigiaDeResposta vigia(operador.progresso());
    int saida = 0;
    {
        // Scoped so the program object is destroyed before the operator is uninstalled.
        ProgramaJanelas programa;
        saida = IniciarJanelas(app.arguments(), programa);
        // The event loop runs only when startup returned 0; any other startup code is returned as
        // it is.
        if (saida == 0)
            saida = app.exec();
    }
    // Done before operador is destroyed at the end of main.
    InstalarOperador(nullptr);
    return saida;
}
