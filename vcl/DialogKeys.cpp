#include "vcl/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The letter after the first single "&" of a caption ("&&" stands for an ampersand).
QString MnemonicOf(const QString& Caption) {
  for (qsizetype Index = 0; Index + 1 < Caption.size(); ++Index) {
    if (Caption[Index] != QLatin1Char('&'))
      continue;
    if (Caption[Index + 1] != QLatin1Char('&'))
      return Caption.mid(Index + 1, 1);
    ++Index;
  }
  return {};
}

// The character a key event stands for; with Alt held some platforms give no text.
QString CharacterOf(const QKeyEvent& Key) {
  if (!Key.text().isEmpty())
    return Key.text();
  if (Key.key() > 0 && Key.key() <= 0xFFFF)
    return QString(QChar(Key.key()));
  return {};
}

bool IsLetterOrDigit(const QString& Character) {
  return Character.size() == 1 && Character[0].isLetterOrNumber();
}

bool CanTake(const QWidget* Widget) {
  return Widget->isVisible() && Widget->isEnabled();
}

// The next (or previous) tab stop in tab order with the same parent as From, round the group.
QWidget* NextInGroup(QWidget* From, bool Forward) {
  QWidget* Candidate = From;
  while (true) {
    Candidate = Forward ? Candidate->nextInFocusChain() : Candidate->previousInFocusChain();
    if (Candidate == From)
      return nullptr;
    if (Candidate->parentWidget() == From->parentWidget() &&
        (Candidate->focusPolicy() & Qt::TabFocus) && CanTake(Candidate))
      return Candidate;
  }
}

// Qt's menu bar enters its keyboard mode (first title highlighted, menus closed) when it sees a
// lone Alt go down and up over its window, and offers no other way in; so F10 sends it that.
void EnterMenuBar(QWidget* Window) {
  QKeyEvent Override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
  QKeyEvent Release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QCoreApplication::sendEvent(Window, &Override);
  QCoreApplication::sendEvent(Window, &Release);
}

void Press(QAbstractButton* Button) {
  if (Button->isCheckable())
    Button->setFocus(Qt::ShortcutFocusReason);
  Button->click();
}

} // namespace

TDialogKeys::TDialogKeys(QWidget* Form) : QObject(Form), FForm(Form) {
  qApp->installEventFilter(this);
}

bool TDialogKeys::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() != QEvent::ShortcutOverride && Event->type() != QEvent::KeyPress)
    return false;
  // The same event travels on to the parents of the control it was meant for; act once.
  QWidget* Focus = FForm->focusWidget();
  if (Watched != (Focus ? Focus : FForm))
    return false;
  const std::function<void()> Action = ActionFor(*static_cast<QKeyEvent*>(Event));
  if (!Action)
    return false;
  // Accepting the override keeps Qt's own shortcuts from taking the key before we see it.
  Event->accept();
  if (Event->type() == QEvent::KeyPress)
    Action();
  return true;
}

std::function<void()> TDialogKeys::ActionFor(const QKeyEvent& Key) const {
  const Qt::KeyboardModifiers Modifiers = Key.modifiers() & ~Qt::KeypadModifier;
  QWidget* Focus = FForm->focusWidget();
  auto* FocusButton = qobject_cast<QAbstractButton*>(Focus);

  if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
    if (Modifiers != Qt::NoModifier)
      return [] {};
    if (auto* Pushed = qobject_cast<QPushButton*>(Focus))
      return [Pushed] { Pushed->click(); };
    for (QPushButton* Button : FForm->findChildren<QPushButton*>())
      if (Button->isDefault() && CanTake(Button))
        return [Button] { Button->click(); };
    return {};
  }

  if (Key.key() == Qt::Key_F10 && Modifiers == Qt::NoModifier) {
    auto* MenuBar = FForm->findChild<QMenuBar*>();
    if (!MenuBar || !CanTake(MenuBar))
      return {};
    return [this] { EnterMenuBar(FForm); };
  }

  const bool Arrow = Key.key() == Qt::Key_Left || Key.key() == Qt::Key_Right ||
                     Key.key() == Qt::Key_Up || Key.key() == Qt::Key_Down;
  if (Arrow) {
    // Qt already moves among (and checks) the radio buttons of one exclusive group.
    auto* Radio = qobject_cast<QRadioButton*>(Focus);
    if (!FocusButton || Modifiers != Qt::NoModifier || (Radio && Radio->autoExclusive()))
      return {};
    const bool Forward = Key.key() == Qt::Key_Right || Key.key() == Qt::Key_Down;
    QWidget* Next = NextInGroup(FocusButton, Forward);
    if (!Next)
      return {};
    return
        [Next, Forward] { Next->setFocus(Forward ? Qt::TabFocusReason : Qt::BacktabFocusReason); };
  }

  if (Modifiers & (Qt::ControlModifier | Qt::MetaModifier))
    return {};
  if (!(Modifiers & Qt::AltModifier) && !FocusButton)
    return {};
  QAbstractButton* Button = ButtonWithMnemonic(Key);
  if (!Button)
    return {};
  return [Button] { Press(Button); };
}

QAbstractButton* TDialogKeys::ButtonWithMnemonic(const QKeyEvent& Key) const {
  const QString Character = CharacterOf(Key);
  if (!IsLetterOrDigit(Character))
    return nullptr;
  for (QAbstractButton* Button : FForm->findChildren<QAbstractButton*>()) {
    const QString Mnemonic = MnemonicOf(Button->text());
    if (CanTake(Button) && Button->window() == FForm &&
        Mnemonic.compare(Character, Qt::CaseInsensitive) == 0)
      return Button;
  }
  return nullptr;
}
