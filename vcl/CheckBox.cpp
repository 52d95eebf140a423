/*
 * Widens the clickable area by overriding the hit test Qt's buttons consult.
 */
#include "vcl/CheckBox.h"

TCheckBox::TCheckBox(QWidget* Parent) : QCheckBox(Parent) {}

bool TCheckBox::hitButton(const QPoint& Position) const {
  return rect().contains(Position);
}
