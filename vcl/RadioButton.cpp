#include "vcl/RadioButton.h"

namespace {

void FollowChecked(QRadioButton* Button, bool Checked) {
  // Unchecked, it is no tab stop, but a click still focuses (and checks) it.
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
