#include "RadioButton.h"

namespace {

void FollowChecked(QRadioButton* Button, bool Checked) {
  // Still focused by a click, and so checked by it.
  Button->setFocusPolicy(Checked ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

TRadioButton::TRadioButton(QWidget* Parent) : QRadioButton(Parent) {
  FollowChecked(this, isChecked());
  connect(this, &QAbstractButton::toggled, this,
          [this](bool Checked) { FollowChecked(this, Checked); });
}

void TRadioButton::SetChecked(bool Checked) {
  // An exclusive group refuses to uncheck its checked button.
  const bool Exclusive = autoExclusive();
  if (!Checked)
    setAutoExclusive(false);
  setChecked(Checked);
  setAutoExclusive(Exclusive);
}
