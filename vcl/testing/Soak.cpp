/*
 * Makes random mouse, key, typing, paste and close input for a form and deals with the menus and
 * dialogs it brings up. RandomAction builds events whose random choices are made at once; their
 * closures send the input later, and nothing if the form is gone. TSoakRun::Run hands the events
 * to a callback, and TSoakRun::Step sends one, closes popups, gathers problems and lets Judge see
 * the dialogs shown. TSoakDialogs answers those dialogs as they open. The events' mouse input goes
 * through one TMouse, whose held buttons and clock carry over.
 */
#include "vcl/testing/Soak.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

struct TKey {
  Qt::Key Code;
  QString Text;
  Qt::KeyboardModifiers Modifiers;
};

// A key without a code has no name in QKeySequence, so its text stands for it; others read like
// "Ctrl+Shift+Z", the same in every locale.
QString Describe(const TKey& Key) {
  if (Key.Code == Qt::Key_unknown)
    return QStringLiteral("the key of '%1'").arg(Key.Text);
  return QKeySequence(Key.Code | Key.Modifiers).toString(QKeySequence::PortableText);
}

// Sent to the window and not to a widget, so that Qt delivers the key to whatever has the focus at
// that moment. The form must already have its window handle.
void SendKey(QWidget& Form, const TKey& Key) {
  QTest::sendKeyEvent(QTest::Click, Form.windowHandle(), Key.Code, Key.Text, Key.Modifiers);
}

// Letters and digits have key codes of their own; other characters come with their text only.
TKey CharacterKey(QChar Character) {
  // The limit matters, as isLetterOrNumber is also true of letters like ě. For ASCII letters and
  // digits Qt's key code is the capital's or digit's own code: "e" gives Key_E, "E" gives Key_E
  // with Shift, "5" gives Key_5.
  if (Character.unicode() < 0x80 && Character.isLetterOrNumber())
    return {static_cast<Qt::Key>(Character.toUpper().unicode()), QString(Character),
            Character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier};
  if (Character == QLatin1Char(' '))
    return {Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier};
  return {Qt::Key_unknown, QString(Character), Qt::NoModifier};
}

// The letters of the form's buttons and menus that Alt (or, on a button, the letter alone)
// presses.
QString Mnemonics(const QWidget& Form) {
  QStringList Captions;
  for (const QAbstractButton* Button : Form.findChildren<QAbstractButton*>())
    Captions << Button->text();
  for (const QMenuBar* Bar : Form.findChildren<QMenuBar*>())
    for (const QAction* Item : Bar->actions())
      Captions << Item->text();
  QString Letters;
  // QKeySequence::mnemonic turns "&Print" into Alt+P, of which key() keeps the P, added here as
  // "p". Captions without a mnemonic give an empty sequence. A letter used twice is added twice
  // and so drawn more often.
  for (const QString& Caption : Captions)
    if (const QKeySequence Mnemonic = QKeySequence::mnemonic(Caption); !Mnemonic.isEmpty())
      Letters += QChar(Mnemonic[0].key()).toLower();
  return Letters;
}

// One draw in four takes a key from Keys, one in four a character from Characters, and the other
// two a letter with or without Shift and Alt.
TKey RandomKey(TSoakRandom& Random, const QString& Mnemonics) {
  static const std::vector<TKey> Keys{
      {Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier},
      {Qt::Key_Backtab, QString(), Qt::ShiftModifier},
      {Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier},
      {Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier},
      {Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier},
      {Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier},
      {Qt::Key_Return, QStringLiteral("\r"), Qt::AltModifier},
      {Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier},
      {Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier},
      {Qt::Key_Left, QString(), Qt::NoModifier},
      {Qt::Key_Right, QString(), Qt::NoModifier},
      {Qt::Key_Up, QString(), Qt::NoModifier},
      {Qt::Key_Down, QString(), Qt::NoModifier},
      {Qt::Key_Left, QString(), Qt::ShiftModifier},
      {Qt::Key_Right, QString(), Qt::ControlModifier},
      {Qt::Key_Home, QString(), Qt::NoModifier},
      {Qt::Key_End, QString(), Qt::ShiftModifier},
      {Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier},
      {Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier},
      {Qt::Key_Menu, QString(), Qt::NoModifier},
      {Qt::Key_F1, QString(), Qt::NoModifier},
      {Qt::Key_F1, QString(), Qt::ShiftModifier},
      {Qt::Key_F10, QString(), Qt::NoModifier},
      {Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier},
      {Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier},
      {Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier},
      {Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier},
      {Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier},
      {Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_K, QStringLiteral("\x0b"), Qt::ControlModifier},
  };
  static const QString Characters = QStringLiteral("0123456789.,+-eE ěščřžýáíéůúĚŠČŘŽµ°");
  switch (Random.Below(4)) {
  case 0:
    return Random.Pick(Keys);
  case 3:
    return CharacterKey(Random.Pick(Characters));
  default:
    break;
  }
  // A quarter of these letters are mnemonics of the form, if it has any, as plain random letters
  // would seldom hit one.
  const QChar Letter = Random.Chance(25) && !Mnemonics.isEmpty()
                           ? Random.Pick(Mnemonics)
                           : QChar(QLatin1Char('a').unicode() + Random.Below(26));
  const int Modifiers = Random.Below(10);
  // Of the ten values, 0 to 4 give the bare letter, 5 to 7 Alt, 8 Shift and 9 both.
  const bool Shift = Modifiers >= 8;
  const bool Alt = Modifiers >= 5 && Modifiers != 8;
  return {static_cast<Qt::Key>(Letter.toUpper().unicode()),
          QString(Shift ? Letter.toUpper() : Letter),
          (Shift ? Qt::ShiftModifier : Qt::NoModifier) | (Alt ? Qt::AltModifier : Qt::NoModifier)};
}

QString Digits(TSoakRandom& Random, int Count) {
  QString Text;
  for (int Digit = 0; Digit < Count; ++Digit)
    Text += QChar(QLatin1Char('0').unicode() + Random.Below(10));
  return Text;
}

// Something close to a number: blanks, a sign, digits, a fraction, an exponent.
QString RandomNumber(TSoakRandom& Random) {
  // Two blanks at most, and none in most cases. Since each later part may be missing or have no
  // digits, results such as "-", "." or an empty text also occur.
  QString Text(Random.Below(3) == 0 ? Random.Below(3) : 0, QLatin1Char(' '));
  if (Random.Chance(30))
    Text += Random.Chance(50) ? QLatin1Char('-') : QLatin1Char('+');
  Text += Digits(Random, Random.Below(6));
  if (Random.Chance(50))
    Text.append(QLatin1Char('.')).append(Digits(Random, Random.Below(5)));
  // The character after the "e" may be a sign, a blank or a leading 1. With up to four digits
  // after it the exponent can reach 19999, far beyond a double, and the blank gives broken forms
  // such as "1e 5".
  if (Random.Chance(20))
    Text.append(Random.Pick(QStringLiteral("eE")))
        .append(Random.Pick(QStringLiteral("+- 1")))
        .append(Digits(Random, 1 + Random.Below(4)));
  return Text;
}

// The pieces include characters that Qt texts can treat specially: & marks a mnemonic, % begins a
// place marker of arg, and < may start a tag. The blank is there twice and so comes up twice as
// often as the others.
QString Junk(TSoakRandom& Random, int Length) {
  static const QString Pieces =
      QStringLiteral("0123456789.,+-eE  ěščřžýáíéůúĚŠČŘŽµ°abxyzPNTV&%\\\"'<>");
  QString Text;
  for (int Index = 0; Index < Length; ++Index)
    Text += Random.Pick(Pieces);
  return Text;
}

// Send from one place, so that press, release and double-click times stay in one sequence.
class TMouse {
public:
  // Where is in the form's coordinates. The held buttons are updated before the event goes out,
  // because Qt expects the state after it: a press includes its own button, a release no longer
  // does, and a move changes nothing.
  void Send(QWidget& Form, QEvent::Type Type, Qt::MouseButton Button,
            Qt::KeyboardModifiers Modifiers, QPoint Where) {
    QWindow* Window = Form.windowHandle();
    // A window closed while a button was held; its release went with the window.
    if (Window != FWindow)
      FHeld = Qt::NoButton;
    // A QPointer turns null when its window is destroyed, so a later window that happens to get
    // the same address is still taken for a new one.
    FWindow = Window;
    if (Type == QEvent::MouseButtonPress)
      FHeld |= Button;
    else if (Type == QEvent::MouseButtonRelease)
      FHeld &= ~Button;
    qt_handleMouseEvent(Window, Where, Window->mapToGlobal(Where), FHeld, Button, Type, Modifiers,
                        FTime);
    // One millisecond per event, so a press, release and press in a row fall within the
    // double-click interval unless Pause comes between them.
    ++FTime;
    QCoreApplication::processEvents();
  }
  // Far enough from the last press that the next one is no double click.
  void Pause() { FTime += 1000 + QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

private:
  QPointer<QWindow> FWindow;
  Qt::MouseButtons FHeld;
  int FTime = 1;
};

// Shared by the events of all forms, so that the clock runs on when one form gives way to another.
TMouse& Mouse() {
  static TMouse Instance;
  return Instance;
}

// Anywhere in the window, or on one of its controls, mostly one that takes input.
QPoint RandomPoint(TSoakRandom& Random, QWidget& Form) {
  if (Random.Chance(30))
    return {Random.Below(Form.width()), Random.Below(Form.height())};
  QList<QWidget*> Working, Others;
  // Hidden controls and separate windows cannot be hit through this form, and an empty control has
  // no point to draw. findChildren also reaches nested controls, so mapTo below converts through
  // all the parents in between.
  for (QWidget* Control : Form.findChildren<QWidget*>())
    if (Control->isVisible() && !Control->isWindow() && !Control->rect().isEmpty())
      (Control->focusPolicy() == Qt::NoFocus ? Others : Working) << Control;
  QWidget* Control = Random.Pick(Random.Chance(75) && !Working.isEmpty() ? Working : Others);
  return Control->mapTo(&Form,
                        QPoint(Random.Below(Control->width()), Random.Below(Control->height())));
}

// Names what lies under the point when the event is built, which may differ from what is there
// when it is sent. A control without an object name goes by its class.
QString Place(QWidget& Form, QPoint Where) {
  const QWidget* Control = Form.childAt(Where);
  const QString Name = !Control ? QStringLiteral("window")
                       : Control->objectName().isEmpty()
                           ? QString::fromLatin1(Control->metaObject()->className())
                           : Control->objectName();
  return QStringLiteral("%1,%2 (%3)").arg(Where.x()).arg(Where.y()).arg(Name);
}

struct TAim {
  QPoint Where;
  Qt::MouseButton Button;
  Qt::KeyboardModifiers Modifiers;
  QString Name; // of the button and the keys, "left+Shift"
};

// Three aims in four use the left button. Nine in ten have no modifier, and the remaining tenth is
// shared evenly by Shift and Ctrl.
TAim RandomAim(TSoakRandom& Random, QWidget& Form) {
  const QPoint Where = RandomPoint(Random, Form);
  const Qt::MouseButton Button = Random.Chance(75) ? Qt::LeftButton : Qt::RightButton;
  const Qt::KeyboardModifiers Modifiers = Random.Chance(90)   ? Qt::NoModifier
                                          : Random.Chance(50) ? Qt::ShiftModifier
                                                              : Qt::ControlModifier;
  QString Name = Button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right");
  if (Modifiers != Qt::NoModifier)
    Name += Modifiers == Qt::ShiftModifier ? QStringLiteral("+Shift") : QStringLiteral("+Ctrl");
  return {Where, Button, Modifiers, Name};
}

using TMouseSteps = std::vector<std::pair<QEvent::Type, QPoint>>;

// Mouse events with Aim's button and keys, as one event of a soak; Ends closes a click or a
// double click, so that the next press starts a new one.
TSoakEvent MouseEvent(QWidget& Form, const QString& What, const TAim& Aim, const TMouseSteps& Steps,
                      bool Ends) {
  // The form may be destroyed between the building and the sending of an event. The closure
  // therefore holds a QPointer and its own copies of the aim and the steps.
  const QPointer<QWidget> Target(&Form);
  // The place named is that of the last step. All three texts go into one arg call, so that a
  // place marker inside one of them is not filled in by the next.
  return {QStringLiteral("%1 %2 at %3").arg(Aim.Name, What, Place(Form, Steps.back().second)),
          [=] {
            if (!Target)
              return;
            for (const auto& [Type, Where] : Steps)
              Mouse().Send(*Target, Type, Aim.Button, Aim.Modifiers, Where);
            if (Ends)
              Mouse().Pause();
          },
          std::nullopt};
}

TSoakEvent Click(QWidget& Form, const TAim& Aim) {
  return MouseEvent(
      Form, QStringLiteral("click"), Aim,
      {{QEvent::MouseButtonPress, Aim.Where}, {QEvent::MouseButtonRelease, Aim.Where}}, true);
}

TSoakEvent Click(TSoakRandom& Random, QWidget& Form) {
  return Click(Form, RandomAim(Random, Form));
}

// The second press comes at once, so that it makes the double click; each click is checked.
std::vector<TSoakEvent> DoubleClick(TSoakRandom& Random, QWidget& Form) {
  const TAim Aim = RandomAim(Random, Form);
  // With no Pause between them, the second press comes two ticks after the first at the same
  // point, which Qt takes for a double click. Only the last event moves the clock on.
  return {
      MouseEvent(Form, QStringLiteral("double click, the first click"), Aim,
                 {{QEvent::MouseButtonPress, Aim.Where}, {QEvent::MouseButtonRelease, Aim.Where}},
                 false),
      MouseEvent(Form, QStringLiteral("double click, the second press"), Aim,
                 {{QEvent::MouseButtonPress, Aim.Where}}, false),
      MouseEvent(Form, QStringLiteral("double click, the second release"), Aim,
                 {{QEvent::MouseButtonRelease, Aim.Where}}, true)};
}

// The release point is drawn on its own and may lie on another control, on the bare window or on
// the same control again.
std::vector<TSoakEvent> PressHereReleaseThere(TSoakRandom& Random, QWidget& Form) {
  const TAim Aim = RandomAim(Random, Form);
  return {MouseEvent(Form, QStringLiteral("press"), Aim, {{QEvent::MouseButtonPress, Aim.Where}},
                     false),
          MouseEvent(Form, QStringLiteral("release"), Aim,
                     {{QEvent::MouseButtonRelease, RandomPoint(Random, Form)}}, true)};
}

// No button is involved, so the aim carries just the name "mouse" and the event reads "mouse over
// at 12,30 (window)". As no click ends here, the clock is not moved on.
TSoakEvent Hover(TSoakRandom& Random, QWidget& Form) {
  return MouseEvent(Form, QStringLiteral("over"),
                    {{}, Qt::NoButton, Qt::NoModifier, QStringLiteral("mouse")},
                    {{QEvent::MouseMove, RandomPoint(Random, Form)}}, false);
}

// The mnemonics are read afresh for each key, so captions that have changed meanwhile are
// followed.
TSoakEvent Key(TSoakRandom& Random, QWidget& Form) {
  const TKey Pressed = RandomKey(Random, Mnemonics(Form));
  const QPointer<QWidget> Target(&Form);
  return {Describe(Pressed),
          [=] {
            if (Target)
              SendKey(*Target, Pressed);
          },
          Pressed.Code};
}

// A key pressed while a mouse button is held down on a control.
std::vector<TSoakEvent> KeyWhileHeld(TSoakRandom& Random, QWidget& Form) {
  // The release goes to the point of the press, so without the key between them the two would make
  // an ordinary click.
  const TAim Aim = RandomAim(Random, Form);
  return {MouseEvent(Form, QStringLiteral("press, held for a key,"), Aim,
                     {{QEvent::MouseButtonPress, Aim.Where}}, false),
          Key(Random, Form),
          MouseEvent(Form, QStringLiteral("release after the key"), Aim,
                     {{QEvent::MouseButtonRelease, Aim.Where}}, true)};
}

// The first characters one event each; the rest of a long text as one event, as each key in a
// long field costs more and adds little. That rest goes only into a text field, where a key
// types and does nothing else; elsewhere it is left out.
std::vector<TSoakEvent> Typed(QWidget& Form, const QString& Text) {
  // A text of 30 characters gives 24 single events and one event for the other 6; a text of 24 or
  // fewer has no rest.
  constexpr qsizetype OneByOne = 24;
  std::vector<TSoakEvent> Events;
  const QPointer<QWidget> Target(&Form);
  for (qsizetype Index = 0; Index < std::min(OneByOne, Text.size()); ++Index) {
    const TKey Pressed = CharacterKey(Text[Index]);
    Events.push_back({QStringLiteral("character %1 of \"%2\": %3")
                          .arg(Index + 1)
                          .arg(Text.left(40), Describe(Pressed)),
                      [=] {
                        if (Target)
                          SendKey(*Target, Pressed);
                      },
                      Pressed.Code});
  }
  if (Text.size() > OneByOne)
    Events.push_back({QStringLiteral("the rest of \"%1\" typed into a field").arg(Text.left(40)),
                      [=] {
                        // Looked up when the event is sent, because the characters before it may
                        // have moved the focus or pressed a button.
                        if (!Target || !qobject_cast<QLineEdit*>(Target->focusWidget()))
                          return;
                        for (const QChar Character : Text.mid(OneByOne))
                          SendKey(*Target, CharacterKey(Character));
                      },
                      Qt::Key_unknown});
  return Events;
}

// Activation comes as an event of the platform's; the window manager would give it.
void Activate(QWidget& Window) {
  if (QApplication::activeWindow() == &Window)
    return;
  Window.activateWindow();
  // Gives up after five rounds without an error; a caller that depends on activation has to check
  // it.
  for (int Round = 0; Round < 5 && QApplication::activeWindow() != &Window; ++Round)
    QCoreApplication::processEvents();
}

// Returns an empty string once no popup is left, otherwise the problem to report. Each attempt
// deals with the popup active at that moment, so a submenu opened by one attempt is handled by the
// next.
QString CloseMenus(TSoakRandom& Random) {
  // A context menu opens once the click that asks for it has been handled.
  QCoreApplication::processEvents();
  for (int Attempt = 0; Attempt < 8; ++Attempt) {
    QWidget* Popup = QApplication::activePopupWidget();
    if (!Popup)
      return {};
    // Null for a popup that is not a menu. Items then stays empty and the popup gets Escape, so
    // Menu is used below only when it is set.
    auto* Menu = qobject_cast<QMenu*>(Popup);
    QList<QAction*> Items;
    if (Menu)
      for (QAction* Item : Menu->actions())
        if (Item->isEnabled() && Item->isVisible() && !Item->isSeparator())
          Items << Item;
    // Later attempts only escape, so that a menu that keeps reopening is caught.
    const int Way = Items.isEmpty() || Attempt >= 4 ? 0 : Random.Below(3);
    if (Way == 0) {
      QTest::keyClick(Popup, Qt::Key_Escape);
    } else if (Way == 1) {
      QAction* Item = Random.Pick(Items);
      QTest::mouseClick(Menu, Qt::LeftButton, Qt::NoModifier, Menu->actionGeometry(Item).center());
    } else {
      // Down moves to an item and Return triggers it, so the menu is also worked without the
      // mouse.
      QTest::keyClick(Popup, Qt::Key_Down);
      QTest::keyClick(Popup, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
  }
  return QStringLiteral("a popup menu does not close");
}

} // namespace

// Of twelve draws three take a text from Whole, four a near number, four up to 16 characters of
// junk and one a long text of 40 to 159 characters. Whole holds forms that random drawing would
// hardly meet: 1e400 is beyond the range of a double, 1e308 just within it, and 1e-400 too small
// for it.
QString RandomText(TSoakRandom& Random) {
  static const QStringList Whole{QStringLiteral("4127v3"),
                                 QStringLiteral("4129v1"),
                                 QStringLiteral("4127V3"),
                                 QStringLiteral("4127v3 "),
                                 QStringLiteral("49.1"),
                                 QStringLiteral("100"),
                                 QStringLiteral("35"),
                                 QStringLiteral("70"),
                                 QStringLiteral("-0"),
                                 QStringLiteral("."),
                                 QStringLiteral("E5"),
                                 QStringLiteral("-"),
                                 QStringLiteral(" "),
                                 QStringLiteral("12,5"),
                                 QStringLiteral("1e400"),
                                 QStringLiteral("-1e400"),
                                 QStringLiteral("1e-400"),
                                 QStringLiteral("1e308"),
                                 QStringLiteral("1e-300"),
                                 QStringLiteral("0.015"),
                                 QStringLiteral("99.995"),
                                 QStringLiteral("1e4932"),
                                 QStringLiteral("1e99999999999"),
                                 QStringLiteral("49.1 mV"),
                                 QStringLiteral("tl. Cu µm"),
                                 QStringLiteral("°C")};
  const int Kind = Random.Below(12);
  if (Kind < 3)
    return Random.Pick(Whole);
  if (Kind < 7)
    return RandomNumber(Random);
  if (Kind < 11)
    return Junk(Random, 1 + Random.Below(16));
  return Random.Chance(50) ? Digits(Random, 40 + Random.Below(120))
                           : Junk(Random, 40 + Random.Below(120));
}

// Ctrl+A selects the old text of the focused field, so that the first character replaces it; an
// empty Text leaves the old one selected. The caller has to see to the focus. It is all one event,
// so the form is checked once, after the last character.
TSoakEvent TypeOver(QWidget& Form, const QString& Text) {
  const QPointer<QWidget> Target(&Form);
  return {QStringLiteral("Ctrl+A and \"%1\" typed over").arg(Text.left(40)),
          [=] {
            if (!Target)
              return;
            SendKey(*Target, {Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier});
            for (const QChar Character : Text)
              SendKey(*Target, CharacterKey(Character));
          },
          Qt::Key_unknown};
}

std::vector<TSoakEvent> RandomAction(TSoakRandom& Random, QWidget& Form) {
  // Out of 100 actions, on average 35 are clicks, 5 double clicks, 4 presses released elsewhere, 2
  // keys during a press, 1 a hover, 28 single keys, 20 typed texts, 3 pastes and 2 closings.
  const int Kind = Random.Below(100);
  if (Kind < 35)
    return {Click(Random, Form)};
  if (Kind < 40)
    return DoubleClick(Random, Form);
  if (Kind < 44)
    return PressHereReleaseThere(Random, Form);
  if (Kind < 46)
    return KeyWhileHeld(Random, Form);
  if (Kind < 47)
    return {Hover(Random, Form)};
  if (Kind < 75)
    return {Key(Random, Form)};
  if (Kind < 95)
    return Typed(Form, RandomText(Random));
  const QPointer<QWidget> Target(&Form);
  if (Kind < 98) {
    QString Text = RandomText(Random);
    // One paste in five is blown up to between 20,000 and 40,000 characters: 9 characters are
    // repeated 1 + 40000 / 10 = 4001 times, which makes 36,009. The 1 added to the size keeps an
    // empty text from dividing by zero.
    if (Random.Chance(20))
      Text = Text.repeated(1 + 40000 / (Text.size() + 1));
    return {{QStringLiteral("paste of %1 characters \"%2\"").arg(Text.size()).arg(Text.left(40)),
             [=] {
               if (!Target)
                 return;
               // Filled only when the event is sent, so that nothing sent earlier can replace the
               // text before it is pasted.
               QGuiApplication::clipboard()->setText(Text);
               SendKey(*Target, {Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier});
             },
             Qt::Key_V}};
  }
  // Alt+F4 or the title bar's close button: the window manager asks the window to close.
  return {{QStringLiteral("Alt+F4, the system closes the window"),
           [=] {
             if (!Target)
               return;
             SendKey(*Target, {Qt::Key_F4, QString(), Qt::AltModifier});
             // The form receives a close event and can still refuse it.
             Target->windowHandle()->close();
           },
           Qt::Key_F4}};
}

// The point is fixed when the event is built, so a control that moves before the sending is
// missed. Control must lie inside Form for mapTo to work.
TSoakEvent ClickOn(QWidget& Form, QWidget& Control) {
  return Click(Form, {Control.mapTo(&Form, Control.rect().center()), Qt::LeftButton, Qt::NoModifier,
                      QStringLiteral("left")});
}

// A single event, never a paste, a typed text or a closing of the window.
TSoakEvent RandomPoke(TSoakRandom& Random, QWidget& Form) {
  return Random.Chance(50) ? Click(Random, Form) : Key(Random, Form);
}

// The recorder stores each dialog first and then calls Answer. Its function keeps a pointer to
// this object, which must therefore stay where it was made.
TSoakDialogs::TSoakDialogs(TSoakRandom& Random)
    : FRandom(Random), FRecorder([this](TMessageDialog& Dialog) { Answer(Dialog); }) {}

std::vector<TSoakDialog> TSoakDialogs::Take() {
  std::vector<TSoakDialog> Shown;
  // FTaken counts the records already handed out. The records themselves stay in the recorder,
  // which still uses its index into them while a dialog is being answered.
  for (; FTaken < FRecorder.Records.size(); ++FTaken) {
    const TDialogRecord& Record = FRecorder.Records[FTaken];
    Shown.push_back({Record.Type, Record.Title, Record.Text});
  }
  return Shown;
}

QStringList TSoakDialogs::TakeProblems() {
  return std::exchange(FProblems, {});
}

void TSoakDialogs::Answer(TMessageDialog& Dialog) {
  // The recorder adds the record before it asks for the answer, so the last record is this
  // dialog's.
  if (!FRecorder.Records.back().Modal)
    FProblems << QStringLiteral("the dialog \"%1\" is not modal").arg(Dialog.Text());
  if (FOpen > 0)
    FProblems << QStringLiteral("the dialog \"%1\" opened over another").arg(Dialog.Text());
  // Counts the dialogs being answered at this moment. A dialog that opens during another's answer
  // comes in here again with the count above zero.
  ++FOpen;
  Activate(Dialog);
  // Runs for the outermost dialog only, so that a dialog which WhileOpen itself brings up does not
  // start it again.
  if (WhileOpen && FOpen == 1)
    FProblems << WhileOpen();
  QString How;
  // Keys go to the focused control as a user's would, or to the dialog itself when nothing in it
  // has the focus.
  QWidget* Focus = Dialog.focusWidget() ? Dialog.focusWidget() : &Dialog;
  switch (FRandom.Below(5)) {
  case 0:
    How = QStringLiteral("clicking OK");
    QTest::mouseClick(Dialog.OkButton(), Qt::LeftButton);
    break;
  case 1:
    How = QStringLiteral("Enter");
    QTest::keyClick(Focus, Qt::Key_Return);
    break;
  case 2:
    How = QStringLiteral("Escape");
    QTest::keyClick(Focus, Qt::Key_Escape);
    break;
  case 3:
    How = QStringLiteral("Space on OK");
    // Space presses a button only when it has the focus, which may be elsewhere in the dialog.
    Dialog.OkButton()->setFocus();
    QTest::keyClick(Dialog.OkButton(), Qt::Key_Space);
    break;
  default:
    How = QStringLiteral("its close button");
    Dialog.windowHandle()->close();
    break;
  }
  --FOpen;
  if (Dialog.isVisible())
    FProblems << QStringLiteral("%1 left the dialog \"%2\" open").arg(How, Dialog.Text());
}

// Returns an empty string when all is well, otherwise one line with the seed and the action number
// needed to repeat the run. Menus are closed before problems are collected, so that a dialog
// opened from a menu item counts towards this event.
QString TSoakRun::Step(QWidget& Form, const TSoakEvent& Event,
                       const std::function<QString(const std::vector<TSoakDialog>&)>& Judge) {
  Event.Send();
  QStringList Problems{CloseMenus(Random)};
  // A closed menu or dialog can leave the form inactive. It is not activated while something modal
  // or a popup is still in front of it.
  if (Form.isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
    Activate(Form);
  Problems << Dialogs.TakeProblems();
  // CloseMenus gives an empty string on success. Left in the list, it would look like a problem
  // and Judge would never be asked.
  Problems.removeAll(QString());
  if (Problems.isEmpty())
    Problems << Judge(Dialogs.Take());
  Problems.removeAll(QString());
  if (Problems.isEmpty())
    return {};
  // The seed and the action go in first and the two free texts together last, so that a "%1" typed
  // into the form is not taken for a place marker.
  return QStringLiteral("seed %1, action %2, %3: %4")
      .arg(Seed)
      .arg(Action)
      .arg(Event.What, Problems.join(QStringLiteral("; ")));
}

// Windows is a reference to a count the caller keeps, so a change made during Step is seen here.
// Action is a member because the messages of TSoakRun::Step quote it.
void TSoakRun::Run(const std::function<std::vector<TSoakEvent>()>& NextAction,
                   const std::function<void(const TSoakEvent&)>& Step,
                   const std::function<void()>& Checkpoint, const int& Windows) {
  for (Action = 1; Action <= SoakActions; ++Action) {
    for (const TSoakEvent& Event : NextAction()) {
      const int Before = Windows;
      Step(Event);
      // A failed check in Qt Test only leaves the function it stands in, so the loop has to ask
      // for itself whether to stop.
      if (QTest::currentTestFailed())
        return;
      // The action's other events were aimed at the windows as they were, so they are dropped and
      // a new action is asked for.
      if (Windows != Before)
        break;
    }
    // With 1200 actions the checkpoints come after 500, 1000 and 1200; with 1000 the last one is
    // not run twice.
    if (Action % 500 == 0 || Action == SoakActions)
      Checkpoint();
    if (QTest::currentTestFailed())
      return;
  }
}

void DropPlatformNotes() {
  // The static is set once, so a second call does not install the filter over itself and have it
  // pass messages to itself. The handler in place at the first call gets everything that is not
  // dropped.
  static const QtMessageHandler QtTests = qInstallMessageHandler(
      [](QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
        if (!Message.startsWith(QLatin1String("This plugin does not support")))
          QtTests(Type, Context, Message);
      });
}

// Takes "-seed" and its number out of the arguments, so that "-seed 42 -v2" returns 42 and leaves
// "-v2" for whoever reads them next. Without "-seed" the result is empty and the list unchanged.
std::optional<std::uint32_t> TakeSeed(QStringList& Arguments) {
  const qsizetype At = Arguments.indexOf(QStringLiteral("-seed"));
  if (At < 0)
    return {};
  bool Number = false;
  // Number stays false when "-seed" is the last argument, and toUInt also clears it for a sign of
  // minus, other text or a value beyond 32 bits; the program then ends with status 2.
  const std::uint32_t Seed = At + 1 < Arguments.size() ? Arguments[At + 1].toUInt(&Number) : 0;
  if (!Number) {
    std::fprintf(stderr, "-seed needs a whole number from 0 to 4294967295\n");
    std::exit(2);
  }
  Arguments.remove(At, 2);
  return Seed;
}
