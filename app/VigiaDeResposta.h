#pragma once
// Category "econtas.janela" (off unless QT_LOGGING_RULES="econtas.janela=true"): each time the window
// went more than a moment without handling its events, how long, and what the status line said. A
// timer ticks while events run; a tick that comes late measures the time nothing answered the clerk.
#include "common/CategoriasDeRegistro.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class TProgresso;

class VigiaDeResposta : public QObject {
public:
    explicit VigiaDeResposta(const TProgresso &progresso, QObject *pai = nullptr);

private:
    void tique();

    const TProgresso &m_progresso;
    QTimer m_relogio;
    QElapsedTimer m_desdeOUltimo;
};
