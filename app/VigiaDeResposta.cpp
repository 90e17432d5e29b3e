/*
 * Measures stalls of the event loop, but only when the debug category is on. A 50 ms timer ticks,
 * and each tick compares the time since the previous tick with 250 ms.
 */
#include "app/VigiaDeResposta.h"

#include "common/Progresso.h"

namespace {
constexpr int TiqueMs = 50;
constexpr qint64 SemRespostaMs = 250; // a gap longer than this is one the clerk notices
} // namespace

VigiaDeResposta::VigiaDeResposta(const TProgresso &progresso, QObject *pai)
    : QObject(pai), m_progresso(progresso)
{
    // With the category off, the timer is never started, so the watcher does nothing.
    if (!lcEcontasJanela().isDebugEnabled())
        return;
    connect(&m_relogio, &QTimer::timeout, this, &VigiaDeResposta::tique);
    m_relogio.start(TiqueMs);
    m_desdeOUltimo.start();
}

void VigiaDeResposta::tique()
{
    const qint64 intervalo = m_desdeOUltimo.restart();
    if (intervalo > SemRespostaMs)
        qCDebug(lcEcontasJanela).noquote() << QStringLiteral("janela sem resposta por %1 ms; status: %2")
                                                  .arg(intervalo)
                                                  .arg(m_progresso.status());
}
