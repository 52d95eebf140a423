#pragma once

// A check box that takes a click anywhere in its rectangle, not only on its box and caption;
// pressing, moving off and releasing follow the button rules Qt already has. Usable from Qt
// Designer as a widget promoted from QCheckBox.

#include <QCheckBox>

class TCheckBox : public QCheckBox {
  Q_OBJECT

public:
  explicit TCheckBox(QWidget* Parent = nullptr);

protected:
  bool hitButton(const QPoint& Position) const override;
};
