#pragma once

#include <QWidget>

// A small form client area that printing is tried on: labels, filled fields, a checked radio
// button and a background that is not white, at a fixed size.
class TProbeForm final : public QWidget {
public:
  explicit TProbeForm(QWidget* Parent = nullptr);
};
