#pragma once

// Where a window goes when it is first shown: the centre of its screen, frame included.

class QScreen;
class QWidget;

void CentreOnScreen(QWidget& Window, const QScreen& Screen);
