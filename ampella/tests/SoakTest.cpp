// Ampella under thousands of random clicks, ticks, keys and typed texts from a fixed seed
// ("-seed N" replays another run). Each event is checked against what it may do: OK shows the
// entry of the ticked boxes (or leaves the display), "Zruš" clears, "Konec" and the system's
// close end the window cleanly, and nothing else changes more than the one box it is aimed at.

#include "vcl/testing/Soak.h"

#include "ampella/tests/Fixture.h"

#include <bitset>
#include <set>

namespace {

using TTicks = std::bitset<CheckBoxCount>;

// What the window shows.
struct TShown {
  TTicks Ticked;
  QString Display;
  bool HeadingEnabled;
  bool operator==(const TShown&) const = default;
};

// At start and after "Zruš": no ticks, an empty display, the heading enabled.
const TShown Cleared{{}, QString(), true};

// What the event that gave Before was.
struct TEvent {
  std::optional<Qt::Key> Key;
  const QWidget* Focus; // before it
};

std::set<QString> DisplayTexts() {
  std::set<QString> Texts{QString()};
  for (int Width = 0; Width < WidthStepCount; ++Width)
    for (int Thickness = 0; Thickness < ThicknessStepCount; ++Thickness)
      for (int Rise = 0; Rise < RiseStepCount; ++Rise) {
        const std::string_view Entry = TCurrentTable::Entry(Width, Thickness, Rise);
        Texts.insert(QString::fromUtf8(Entry.data(), static_cast<qsizetype>(Entry.size())));
      }
  return Texts;
}

std::optional<QString> Lookup(const TTicks& Ticked) {
  TCurrentSelection Selection;
  for (int Number = 1; Number <= CheckBoxCount; ++Number)
    Selection.Set(CheckBoxStep(Number), Ticked[Number - 1]);
  const auto Text = LookUpCurrent(Selection);
  if (!Text)
    return {};
  return QString::fromUtf8(Text->data(), static_cast<qsizetype>(Text->size()));
}

} // namespace

class TSoakTest : public TAmpellaTest {
  Q_OBJECT

public:
  static constexpr std::uint32_t DefaultSeed = 20240607;
  explicit TSoakTest(std::uint32_t Seed) : FRun(Seed) {}

private:
  TSoakRun FRun;
  const std::set<QString> FDisplayTexts = DisplayTexts();
  // What the present window's buttons did during the event being checked.
  int FOks = 0, FClears = 0, FEnds = 0, FClosed = 0;
  int FWindows = 0;

  TShown Shown() const {
    TShown Now{{}, FWindow->Display()->text(), FWindow->Heading()->isEnabled()};
    for (int Number = 1; Number <= CheckBoxCount; ++Number)
      Now.Ticked[Number - 1] = FWindow->CheckBox(Number)->isChecked();
    return Now;
  }

  // Every start looks the same.
  void Watch() {
    ++FWindows;
    connect(FWindow->Ok(), &QAbstractButton::clicked, this, [this] { ++FOks; });
    connect(FWindow->Clear(), &QAbstractButton::clicked, this, [this] { ++FClears; });
    connect(FWindow->End(), &QAbstractButton::clicked, this, [this] { ++FEnds; });
    connect(&FWindow->Form, &TForm::Closed, this, [this] { ++FClosed; });
    QVERIFY(Shown() == Cleared);
    QCOMPARE(QApplication::focusWidget(), FWindow->CheckBox(1));
  }

  // A fresh window once the last one has been closed.
  void Renew() {
    FWindow = std::make_unique<TAmpella>();
    QVERIFY(FWindow->Show());
    Watch();
  }

  // What is wrong with the window after an event, given what it showed before.
  QString Judge(const TShown& Before, const TEvent& Event) const {
    const TShown After = Shown();
    if (!FDisplayTexts.count(After.Display))
      return QStringLiteral("the display shows \"%1\", no entry of the table").arg(After.Display);
    if (FClosed)
      return FClosed > 1                 ? QStringLiteral("closed %1 times").arg(FClosed)
             : FWindow->Form.isVisible() ? QStringLiteral("closed but still shown")
             : !(After == Before)        ? QStringLiteral("closing changed what the window shows")
                                         : QString();
    if (FEnds)
      return QStringLiteral("\"Konec\" left the window open");
    if (FOks && FClears)
      return QStringLiteral("one event pressed both OK and \"Zruš\"");
    if (FOks) {
      const QString Expected = Lookup(Before.Ticked).value_or(Before.Display);
      if (After.Ticked != Before.Ticked || After.Display != Expected || After.HeadingEnabled)
        return QStringLiteral("OK with ticks %1 showed \"%2\" (heading %3), not \"%4\" greyed")
            .arg(QString::fromStdString(Before.Ticked.to_string()), After.Display,
                 After.HeadingEnabled ? QStringLiteral("enabled") : QStringLiteral("grey"),
                 Expected);
      return {};
    }
    if (FClears)
      return After == Cleared ? QString()
                              : QStringLiteral("\"Zruš\" left ticks, text or a grey heading");
    if (After.Display != Before.Display || After.HeadingEnabled != Before.HeadingEnabled)
      return QStringLiteral("the display or the heading changed without a button");
    const TTicks Toggled = After.Ticked ^ Before.Ticked;
    if (Toggled.count() > 1)
      return QStringLiteral("one event toggled %1 boxes").arg(Toggled.count());
    // A click focuses the box it toggles; Space toggles the focused one.
    for (int Number = 1; Number <= CheckBoxCount; ++Number) {
      const QWidget* Box = FWindow->CheckBox(Number);
      if (Toggled[Number - 1] &&
          (QApplication::focusWidget() != Box ||
           (Event.Key && (*Event.Key != Qt::Key_Space || Event.Focus != Box))))
        return QStringLiteral("CheckBox%1 toggled by an event not aimed at it").arg(Number);
    }
    return {};
  }

  // Sends one event and checks what it did; a closed window is replaced by a fresh one.
  void Step(const TSoakEvent& Event) {
    const TShown Before = Shown();
    const TEvent Sent{Event.Key, QApplication::focusWidget()};
    FOks = FClears = FEnds = FClosed = 0;
    const QString Failure =
        FRun.Step(FWindow->Form, Event, [&](const std::vector<TSoakDialog>& Dialogs) {
          // The window has no messages; a dialog can only be the error box of a failure.
          return Dialogs.empty() ? Judge(Before, Sent)
                                 : QStringLiteral("a dialog \"%1\" was shown").arg(Dialogs[0].Text);
        });
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
    if (FClosed)
      Renew();
  }

  // Ticks and OK come more often than random use alone makes them, so that many lookups find
  // an entry.
  std::vector<TSoakEvent> NextAction() {
    const int Kind = FRun.Random.Below(100);
    if (Kind < 25)
      return {ClickOn(FWindow->Form, *FWindow->CheckBox(1 + FRun.Random.Below(CheckBoxCount)))};
    if (Kind < 30)
      return {ClickOn(FWindow->Form, *FWindow->Ok())};
    return RandomAction(FRun.Random, FWindow->Form);
  }

  // The window still answers: a known lookup after "Zruš".
  void Checkpoint() {
    for (QWidget* Control : {static_cast<QWidget*>(FWindow->Clear()),
                             static_cast<QWidget*>(FWindow->CheckBox(8)),  // 1 mm
                             static_cast<QWidget*>(FWindow->CheckBox(22)), // 35 µm
                             static_cast<QWidget*>(FWindow->CheckBox(27)), // 45 °C
                             static_cast<QWidget*>(FWindow->Ok())}) {
      Step(ClickOn(FWindow->Form, *Control));
      if (QTest::currentTestFailed())
        return;
    }
    QCOMPARE(FWindow->Display()->text(), QStringLiteral(" 6A "));
    QVERIFY(!FWindow->Heading()->isEnabled());
  }

private slots:
  void initTestCase() {
    DropPlatformNotes();
    qInfo("soak seed %u, %d actions; another run: -seed N", FRun.Seed, SoakActions);
  }

  void RandomUseKeepsTheWindowConsistent() {
    Watch();
    FRun.Run([this] { return NextAction(); }, [this](const TSoakEvent& Event) { Step(Event); },
             [this] { Checkpoint(); }, FWindows);
    qInfo("%d windows used", FWindows);
  }
};

int main(int ArgC, char** ArgV) {
  return SoakMain<TSoakTest>(ArgC, ArgV);
}

#include "SoakTest.moc"
