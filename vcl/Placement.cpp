/*
 * Centres within the screen's available area; move() takes the frame's corner, not the client
 * area's.
 */
#include "vcl/Placement.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& Window, const QScreen& Screen) {
  QRect Frame = Window.frameGeometry();
  Frame.moveCenter(Screen.availableGeometry().center());
  Window.move(Frame.topLeft());
}
