#pragma once
class QWidget;

// Places a window centred on another (on the screen when there is none), made no larger than the
// screen and kept whole on it, so that a small screen never hides its edges or its buttons.
void CentralizarNaJanela(QWidget *janela, QWidget *referencia);
