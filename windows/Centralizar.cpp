/*
 * Shrinks a window to its screen's available area less the frame allowance. It then centres the
 * window on the reference's frame or on the screen, and clamps it inside that area.
 */
#include "windows/Centralizar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {
// Room for the title bar and borders the window manager adds around a window not shown yet.
constexpr QSize Moldura(16, 40);
} // namespace

void CentralizarNaJanela(QWidget *janela, QWidget *referencia)
{
    const QScreen *tela = referencia ? referencia->screen() : QGuiApplication::primaryScreen();
    const QRect disponivel = tela->availableGeometry();
    janela->resize(janela->size().boundedTo(disponivel.size() - Moldura).expandedTo(janela->minimumSize()));
    const QRect area = referencia ? referencia->window()->frameGeometry() : disponivel;
    QRect alvo = janela->rect();
    alvo.moveCenter(area.center());
    // This is the last top-left that still fits. On an area 1920 wide starting at 0, an 800-wide
    // window gives 1920 - 800 - 16 = 1104.
    const QPoint ultimo = disponivel.bottomRight() + QPoint(1, 1) - QPoint(alvo.width(), alvo.height()) -
                          QPoint(Moldura.width(), Moldura.height());
    // max is applied last, so the top and left edges win when even the minimum size overflows.
    alvo.moveTopLeft(QPoint(std::max(disponivel.left(), std::min(alvo.left(), ultimo.x())),
                            std::max(disponivel.top(), std::min(alvo.top(), ultimo.y()))));
    janela->move(alvo.topLeft());
}
