#pragma once

// A radio button of a dialog-style form: a tab stop only while it is checked, and one that the
// program can uncheck even when it is the checked one of its group, so that a group can be left
// with none checked. Usable from Qt Designer as a widget promoted from QRadioButton.

#include <QRadioButton>

class TRadioButton : public QRadioButton {
  Q_OBJECT

public:
  explicit TRadioButton(QWidget* Parent = nullptr);

  // Checking unchecks the others of the group; unchecking leaves them as they are.
  void SetChecked(bool Checked);
};
