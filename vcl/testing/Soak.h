#pragma once

// What the soak tests of the two windows share: seeded random use of a form, sent as the system
// sends it (through the window, so that shortcuts, focus and modal blocking apply), an answer to
// every message dialog, every popup menu closed, and the seed taken from the command line.

#include "vcl/Dialogs.h"
#include "vcl/testing/DialogRecorder.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// Draws straight from mt19937, whose output is the same everywhere, so that a seed replays the
// same run with any standard library.
class TSoakRandom {
public:
  explicit TSoakRandom(std::uint32_t Seed) : FEngine(Seed) {}

  // 0 to Count - 1.
  int Below(int Count) { return static_cast<int>(FEngine() % static_cast<std::uint32_t>(Count)); }
  bool Chance(int Percent) { return Below(100) < Percent; }
  // A copy: a QString gives its characters by value.
  template <class TList> auto Pick(const TList& List) {
    return List[Below(static_cast<int>(std::size(List)))];
  }

private:
  std::mt19937 FEngine;
};

// One event of a user's action, sent when the test is ready to check what it does.
struct TSoakEvent {
  QString What; // for the failure message
  std::function<void()> Send;
  // The one key it presses: none for the mouse, Key_unknown for several keys or for a character
  // without a key of its own.
  std::optional<Qt::Key> Key;
};

// What a user does to Form in one go, as the events it is made of: a click or a double click of
// the left or right button anywhere, a press here and a release there, a key pressed while a
// button is held, the mouse moved over, a key (the form's mnemonics more often than other
// letters), a typed text, a paste, or the system's close.
std::vector<TSoakEvent> RandomAction(TSoakRandom& Random, QWidget& Form);

// A plain left click at the middle of Control, one of Form's controls.
TSoakEvent ClickOn(QWidget& Form, QWidget& Control);

// One click or key, as a user may aim at a window that a dialog blocks.
TSoakEvent RandomPoke(TSoakRandom& Random, QWidget& Form);

// A text a user might type into a field: numbers, near-numbers and junk, Czech letters, µ and °
// among them, now and then a very long one.
QString RandomText(TSoakRandom& Random);

// Ctrl+A in Form's focused control, then Text typed over, one key per character as a keyboard
// layout delivers it.
TSoakEvent TypeOver(QWidget& Form, const QString& Text);

struct TSoakDialog {
  TMsgDlgType Type;
  QString Title, Text;
  bool operator==(const TSoakDialog&) const = default;
};

// While it lives, each message dialog is answered once it is open, in one of the ways a user
// has: OK clicked, Enter, Escape, Space on OK, or the dialog's close button. WhileOpen runs first,
// with the dialog open, so that the test can aim at the window it blocks; it returns what went
// wrong.
class TSoakDialogs {
public:
  explicit TSoakDialogs(TSoakRandom& Random);
  TSoakDialogs(const TSoakDialogs&) = delete;
  TSoakDialogs& operator=(const TSoakDialogs&) = delete;

  std::function<QString()> WhileOpen;

  // The dialogs shown since the last call.
  std::vector<TSoakDialog> Take();
  // What was wrong since the last call: a dialog not modal, over another, or still open after
  // the answer, or what WhileOpen found.
  QStringList TakeProblems();

private:
  TSoakRandom& FRandom;
  QStringList FProblems;
  int FOpen = 0;
  std::size_t FTaken = 0; // of FRecorder's records
  TDialogRecorder FRecorder;

  void Answer(TMessageDialog& Dialog);
};

// How many actions a soak test makes.
inline constexpr int SoakActions = 2500;

// One soak run: its seed and random draws, the dialogs it answers, the action under way. A
// failure is said with the seed and the action, so that "-seed N" replays it.
class TSoakRun {
public:
  explicit TSoakRun(std::uint32_t TheSeed) : Seed(TheSeed), Random(TheSeed), Dialogs(Random) {}

  const std::uint32_t Seed;
  TSoakRandom Random;
  TSoakDialogs Dialogs;
  int Action = 0;

  // Sends Event to Form and settles it: the popup menus it opened are closed as a user would
  // (Escape, or one of the items chosen with the mouse or the keyboard, which may open a
  // dialog), and the focus goes back to Form once a dialog has closed, as a window manager gives
  // it (the offscreen platform has none). Then, unless a menu or a dialog went wrong, Judge says
  // what is wrong, given the dialogs the event showed. Returns the failure, empty when none.
  QString Step(QWidget& Form, const TSoakEvent& Event,
               const std::function<QString(const std::vector<TSoakDialog>&)>& Judge);

  // SoakActions actions, each the events of NextAction sent through Step. Step replaces a window
  // that has closed and counts it in Windows; the rest of that action is dropped. Checkpoint
  // runs after every 500th action and after the last. Stops at the first failure.
  void Run(const std::function<std::vector<TSoakEvent>()>& NextAction,
           const std::function<void(const TSoakEvent&)>& Step,
           const std::function<void()>& Checkpoint, const int& Windows);
};

// Drops the offscreen platform's notes that it cannot grab the keyboard, raise a window or pass
// size hints, said of every menu and dialog: thousands of them would hide what matters, and
// QtTest stops reporting after 2000 warnings. For a test's initTestCase, after QtTest's own
// message handler is in place.
void DropPlatformNotes();

// "-seed N" taken out of Arguments; exits with a message when N is not a number.
std::optional<std::uint32_t> TakeSeed(QStringList& Arguments);

// The main of a soak test: TTest(seed) run by QtTest, with "-seed N" among the arguments or
// TTest::DefaultSeed.
template <class TTest> int SoakMain(int ArgC, char** ArgV) {
  QApplication Application(ArgC, ArgV);
  Application.setAttribute(Qt::AA_Use96Dpi, true);
  QStringList Arguments = QCoreApplication::arguments();
  TTest Test(TakeSeed(Arguments).value_or(TTest::DefaultSeed));
  return QTest::qExec(&Test, Arguments);
}
