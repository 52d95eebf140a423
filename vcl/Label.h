#pragma once

// A label drawn embossed while disabled: its text in the highlight colour one pixel right and
// down, then in the shadow colour in place; its own colour is not used until it is enabled
// again. Usable from Qt Designer as a widget promoted from QLabel.

#include <QLabel>

class TLabel : public QLabel {
  Q_OBJECT

public:
  explicit TLabel(QWidget* Parent = nullptr);

protected:
  void paintEvent(QPaintEvent* Event) override;
};
