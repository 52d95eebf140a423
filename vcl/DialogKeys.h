#pragma once

// The keyboard of a dialog-style form:
// - Enter presses the focused button, or else the default button; with Shift, Ctrl or Alt held
//   it does nothing.
// - A mnemonic letter presses its button: with Alt wherever the focus is, and without Alt while
//   the focus is on a check box, radio button or button. In a text field it is typed (or, in a
//   read-only one, ignored).
// - The arrow keys move the focus among the controls of the same group, in tab order, round.
// - Space toggles or presses the focused control, as Qt does already.
// - F10 leads into the form's menu bar, when it has one, as a lone Alt does.

#include <QObject>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

class TDialogKeys : public QObject {
public:
  // Watches the key events meant for Form's controls; Form owns it.
  explicit TDialogKeys(QWidget* Form);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget* FForm;

  // What Key does in the form, or nothing when the event is left to the control.
  std::function<void()> ActionFor(const QKeyEvent& Key) const;
  QAbstractButton* ButtonWithMnemonic(const QKeyEvent& Key) const;
};
