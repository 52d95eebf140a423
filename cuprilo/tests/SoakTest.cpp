// Cuprilo under thousands of random clicks, keys, typed texts and timer ticks from a fixed seed
// ("-seed N" replays another run), in a working directory holding the sample pictures. Each
// event is checked against what it may do: "Počitat" shows what the evaluation of the fields it
// read gives, with its warnings and error box; "Nový" clears; "Tísk" reaches no printer (none
// answers) and changes nothing; "Close" and the system's close end the window cleanly. Any other
// event changes only the focused field, and the verdict only by the user's own click or arrow on
// a radio button. Every dialog is answered, and while one is open the window takes no input.

#include "vcl/testing/Soak.h"

#include "cuprilo/core/Thickness.h"
#include "cuprilo/tests/Fixture.h"
#include "vcl/Application.h"
#include "vcl/Bitmap.h"
#include "vcl/RadioButton.h"
#include "vcl/testing/Seams.h"

#include <QLabel>
#include <QLineEdit>

namespace {

enum class TVerdictShown { None, Pass, Fail };

// The fields Edit1 to Edit6 by number (index 0 is Edit1), and the verdict.
struct TShown {
  std::array<QString, 6> Fields;
  bool Pass, Fail;
  bool operator==(const TShown&) const = default;

  QString& Field(int Number) { return Fields[static_cast<std::size_t>(Number - 1)]; }
  const QString& Field(int Number) const { return Fields[static_cast<std::size_t>(Number - 1)]; }
};

// What the event that gave Before was.
struct TEvent {
  std::optional<Qt::Key> Key;
  const QWidget* Focus; // before it
};

const QString NotANumber = QStringLiteral("Vstupní parametr není číslo");
const TSoakDialog Help{TMsgDlgType::mtInformation, QStringLiteral("Information"),
                       QStringLiteral("Na zdroji nastavit proudové omezení 1A,\n"
                                      "zkontrolovat jestli spojem\n"
                                      "opravdu protéká takový proud\n"
                                      "a nakonec změřit úbytek napětí.")};

TSoakDialog ErrorBox(const QString& Message) {
  return {TMsgDlgType::mtError, ApplicationTitle(), Message};
}

QString Describe(const TShown& Shown) {
  QStringList Fields;
  for (int Number = 1; Number <= 6; ++Number)
    Fields << QStringLiteral("Edit%1 \"%2\"").arg(Number).arg(Shown.Field(Number).left(40));
  return Fields.join(QStringLiteral(", ")) +
         QStringLiteral(", verdict %1%2")
             .arg(Shown.Pass ? QStringLiteral("V") : QStringLiteral("-"),
                  Shown.Fail ? QStringLiteral("N") : QStringLiteral("-"));
}

QString Describe(const std::vector<TSoakDialog>& Dialogs) {
  QStringList Texts;
  for (const TSoakDialog& Dialog : Dialogs)
    Texts << QStringLiteral("%1: %2").arg(Dialog.Title, Dialog.Text);
  return QStringLiteral("[%1]").arg(Texts.join(QStringLiteral(" | ")));
}

QImage Picture(const QString& FileName) {
  TBitmap Bitmap;
  Bitmap.LoadFromFile(FileName);
  return Bitmap.Image().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TSoakTest : public QObject {
  Q_OBJECT

public:
  static constexpr std::uint32_t DefaultSeed = 20240607;
  explicit TSoakTest(std::uint32_t Seed) : FRun(Seed) {
    for (const QString& Name : PictureFiles) {
      QFile Sample(QStringLiteral(CUPRILO_SAMPLES "/%1").arg(Name));
      if (!Sample.open(QIODevice::ReadOnly))
        qFatal("cannot read the sample %s", qPrintable(Name));
      FDirectory.Write(Name, Sample.readAll());
    }
    for (std::size_t Index = 0; Index < ButtonPictures.size(); ++Index) {
      FWhileDown[Index] = Picture(ButtonPictures[Index].WhileDown);
      FAfterRelease[Index] = Picture(ButtonPictures[Index].AfterRelease);
    }
    FRun.Dialogs.WhileOpen = [this] { return Poke(); };
  }

private:
  enum TButton { Compute, Print, Close, New }; // BitBtn1 to BitBtn4

  TSoakRun FRun;
  TWorkingDirectory FDirectory{QStringList()};
  std::unique_ptr<TForm1> FForm;
  int FWindows = 0;

  // What the window has shown since the last evaluation that succeeded, or since "Nový".
  QString FResult;
  TVerdictShown FVerdict = TVerdictShown::None;

  // Each button's pictures: stored with the layout, and loaded from the working directory.
  std::array<QImage, 4> FStored, FWhileDown, FAfterRelease;
  // Per button, whether its last press or release signal was a press; none before the first.
  std::array<std::optional<bool>, 4> FHeldDown;
  // Per button, whether a key or a dialog came while it was held down: a dialog or menu that
  // opened may then have taken the release, and the button keeps its held-down picture.
  std::array<bool, 4> FReleaseMayBeLost{};
  // What the present window did during the event being checked.
  std::array<int, 4> FClicks{};
  int FClosed = 0;
  std::vector<bool> FShownAtBeep;
  std::optional<TBeepScope> FSound;

  TBitBtn* Button(int Index) const {
    return Control<TBitBtn>(*FForm, ButtonPictures[Index].Button);
  }
  QLineEdit* Edit(int Number) const {
    return Control<QLineEdit>(*FForm, qPrintable(QStringLiteral("Edit%1").arg(Number)));
  }
  TRadioButton* Radio(int Number) const {
    return Control<TRadioButton>(*FForm, qPrintable(QStringLiteral("RadioButton%1").arg(Number)));
  }

  TShown Shown() const {
    TShown Now{{}, Radio(1)->isChecked(), Radio(2)->isChecked()};
    for (int Number = 1; Number <= 6; ++Number)
      Now.Field(Number) = Edit(Number)->text();
    return Now;
  }

  void Watch() {
    for (std::size_t Index = 0; Index < FClicks.size(); ++Index) {
      TBitBtn* Pressed = Button(static_cast<int>(Index));
      connect(Pressed, &QAbstractButton::clicked, this, [this, Index] { ++FClicks[Index]; });
      connect(Pressed, &TBitBtn::MouseDown, this, [this, Index] {
        FHeldDown[Index] = true;
        FReleaseMayBeLost[Index] = false;
      });
      connect(Pressed, &TBitBtn::MouseUp, this, [this, Index] { FHeldDown[Index] = false; });
      FStored[Index] = Pressed->Glyph();
    }
    connect(FForm.get(), &TForm::Closed, this, [this] { ++FClosed; });
  }

  // A fresh window, created in the working directory with all eight pictures; every start looks
  // the same. Half of the windows tick their timer every few milliseconds.
  void Renew() {
    FForm.reset();
    FForm = std::make_unique<TForm1>();
    QVERIFY2(FRun.Dialogs.Take().empty(), "a dialog while the window was created");
    FForm->show();
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
    ++FWindows;
    FHeldDown = {};
    Watch();
    FResult.clear();
    FVerdict = TVerdictShown::None;
    QVERIFY(Shown() == (TShown{{QStringLiteral(" ")}, false, false}));
    QCOMPARE(Control<QLabel>(*FForm, "DateLabel")->text(), QStringLiteral("00.00.00"));
    QCOMPARE(QApplication::focusWidget(), Edit(5));
    if (FRun.Random.Chance(50))
      Control<QTimer>(*FForm, "Timer1")->setInterval(1 + FRun.Random.Below(20));
  }

  // While a dialog is open, a click or key aimed at the window it blocks does nothing.
  QString Poke() {
    if (!FForm || !FRun.Random.Chance(30))
      return {};
    const TShown Before = Shown();
    const auto Clicks = FClicks;
    const auto HeldDown = FHeldDown;
    const TSoakEvent Event = RandomPoke(FRun.Random, *FForm);
    Event.Send();
    if (!(Shown() == Before) || FClicks != Clicks || FHeldDown != HeldDown || FClosed)
      return QStringLiteral("%1 reached the window while a dialog was open").arg(Event.What);
    return {};
  }

  QString JudgeEvaluation(const TShown& Before, const TShown& After,
                          const std::vector<TSoakDialog>& Dialogs) {
    const TThicknessTexts Texts{Before.Field(5).toStdString(), Before.Field(6).toStdString(),
                                Before.Field(1).toStdString(), Before.Field(2).toStdString(),
                                Before.Field(3).toStdString()};
    std::vector<TSoakDialog> Expected;
    TShown Expect = Before;
    try {
      const TThicknessResult Result = EvaluateThickness(
          Texts,
          [&](const std::string&) {
            Expected.push_back({TMsgDlgType::mtWarning, QStringLiteral("Warning"), NotANumber});
          },
          [&](const std::string& Nominal) { Expect.Field(6) = QString::fromStdString(Nominal); });
      FResult = QString::fromStdString(Result.ResultText);
      FVerdict = Result.Verdict == TVerdict::Pass ? TVerdictShown::Pass : TVerdictShown::Fail;
    } catch (const TFloatFault& Fault) {
      // The platform's fault messages have no period of their own.
      Expected.push_back(ErrorBox(QString::fromUtf8(Fault.what()) + QLatin1Char('.')));
    }
    Expect.Field(4) = FResult;
    Expect.Pass = FVerdict == TVerdictShown::Pass;
    Expect.Fail = FVerdict == TVerdictShown::Fail;
    if (Dialogs != Expected)
      return QStringLiteral("\"Počitat\" on %1 showed %2, not %3")
          .arg(Describe(Before), Describe(Dialogs), Describe(Expected));
    if (!(After == Expect))
      return QStringLiteral("\"Počitat\" on %1 left %2, not %3")
          .arg(Describe(Before), Describe(After), Describe(Expect));
    return {};
  }

  // An event that pressed none of the buttons.
  QString JudgeOther(const TShown& Before, const TShown& After, const TEvent& Event,
                     const std::vector<TSoakDialog>& Dialogs) {
    if (!Dialogs.empty() && Dialogs != std::vector<TSoakDialog>{Help})
      return QStringLiteral("%1 shown without a button").arg(Describe(Dialogs));
    for (int Number = 1; Number <= 6; ++Number)
      if (After.Field(Number) != Before.Field(Number) &&
          (Event.Focus != Edit(Number) || Edit(Number)->isReadOnly()))
        return QStringLiteral("Edit%1 changed to \"%2\" without having the focus")
            .arg(Number)
            .arg(After.Field(Number).left(40));
    if (After.Pass == Before.Pass && After.Fail == Before.Fail)
      return {};
    // The user's click checks a radio button and focuses it; an arrow key on one moves the check
    // along the group; Space checks the focused one.
    const QWidget* Checked = After.Pass ? Radio(1) : After.Fail ? Radio(2) : nullptr;
    const bool Arrow = Event.Key && (*Event.Key == Qt::Key_Left || *Event.Key == Qt::Key_Right ||
                                     *Event.Key == Qt::Key_Up || *Event.Key == Qt::Key_Down);
    const bool Aimed = !Event.Key ||
                       (Arrow && (Event.Focus == Radio(1) || Event.Focus == Radio(2))) ||
                       (*Event.Key == Qt::Key_Space && Event.Focus == Checked);
    if (!Checked || (After.Pass && After.Fail) || QApplication::focusWidget() != Checked || !Aimed)
      return QStringLiteral("the verdict changed to %1 by an event not aimed at it")
          .arg(Describe(After));
    FVerdict = After.Pass ? TVerdictShown::Pass : TVerdictShown::Fail;
    return {};
  }

  QString JudgeClosing(const TShown& Before, const TShown& After,
                       const std::vector<TSoakDialog>& Dialogs) const {
    const bool ByButton = FClicks[Close] == 1;
    if (FClosed > 1)
      return QStringLiteral("closed %1 times").arg(FClosed);
    if (FForm->isVisible())
      return QStringLiteral("closed but still shown");
    if (!Dialogs.empty() || !(After == Before))
      return QStringLiteral("closing showed %1 and left %2")
          .arg(Describe(Dialogs), Describe(After));
    // "Close" beeps once the window has gone; the system's close does not.
    if (FShownAtBeep != (ByButton ? std::vector<bool>{false} : std::vector<bool>{}))
      return QStringLiteral("%1 beeps after closing").arg(FShownAtBeep.size());
    return {};
  }

  // What the window shows whatever the event was.
  QString JudgeShown(const TShown& After) const {
    if (After.Field(4) != FResult)
      return QStringLiteral("the result shows \"%1\", the last evaluation gave \"%2\"")
          .arg(After.Field(4), FResult);
    if (After.Pass != (FVerdict == TVerdictShown::Pass) ||
        After.Fail != (FVerdict == TVerdictShown::Fail))
      return QStringLiteral("the verdict shows %1").arg(Describe(After));
    const QString Date = Control<QLabel>(*FForm, "DateLabel")->text();
    const QDate Today = QDate::currentDate();
    if (Date != QStringLiteral("00.00.00") &&
        Date != QLocale().toString(Today, QLocale::ShortFormat) &&
        Date != QLocale().toString(Today.addDays(-1), QLocale::ShortFormat))
      return QStringLiteral("the date label shows \"%1\"").arg(Date);
    for (std::size_t Index = 0; Index < FHeldDown.size(); ++Index) {
      const QImage& Expected = !FHeldDown[Index]   ? FStored[Index]
                               : *FHeldDown[Index] ? FWhileDown[Index]
                                                   : FAfterRelease[Index];
      if (Button(static_cast<int>(Index))->Glyph() != Expected)
        return QStringLiteral("%1 shows the wrong picture")
            .arg(QLatin1String(ButtonPictures[Index].Button));
      if (FHeldDown[Index].value_or(false) && !FReleaseMayBeLost[Index] &&
          QGuiApplication::mouseButtons() == Qt::NoButton)
        return QStringLiteral("%1 had no release").arg(QLatin1String(ButtonPictures[Index].Button));
    }
    if (Control<QAction>(*FForm, "Jaknato1")->isChecked())
      return QStringLiteral("\"Jak na to?...\" is checked");
    return {};
  }

  QString Judge(const TShown& Before, const TEvent& Event,
                const std::vector<TSoakDialog>& Dialogs) {
    const TShown After = Shown();
    if (FClosed)
      return JudgeClosing(Before, After, Dialogs);
    if (FClicks[Close])
      return QStringLiteral("\"Close\" left the window open");
    if (FClicks[Compute] + FClicks[Print] + FClicks[New] > 1)
      return QStringLiteral("one event pressed several buttons");
    QString Problem;
    if (FClicks[Compute]) {
      Problem = JudgeEvaluation(Before, After, Dialogs);
    } else if (FClicks[New]) {
      FResult.clear();
      FVerdict = TVerdictShown::None;
      if (!Dialogs.empty() || !(After == TShown{{}, false, false}))
        Problem = QStringLiteral("\"Nový\" showed %1 and left %2")
                      .arg(Describe(Dialogs), Describe(After));
    } else if (FClicks[Print]) {
      const std::vector<TSoakDialog> NoPrinter{
          ErrorBox(QStringLiteral("There is no default printer currently selected."))};
      if ((!Dialogs.empty() && Dialogs != NoPrinter) || !(After == Before))
        Problem = QStringLiteral("\"Tísk\" showed %1 and left %2")
                      .arg(Describe(Dialogs), Describe(After));
    } else {
      Problem = JudgeOther(Before, After, Event, Dialogs);
    }
    return Problem.isEmpty() ? JudgeShown(After) : Problem;
  }

  // Sends one event and checks what it did; a closed window is replaced by a fresh one.
  void Step(const TSoakEvent& Event) {
    const TShown Before = Shown();
    const TEvent Sent{Event.Key, QApplication::focusWidget()};
    FClicks = {};
    FClosed = 0;
    FShownAtBeep.clear();
    const auto HeldDown = FHeldDown;
    const QString Failure = FRun.Step(*FForm, Event, [&](const std::vector<TSoakDialog>& Dialogs) {
      for (std::size_t Index = 0; Index < HeldDown.size(); ++Index)
        if (HeldDown[Index].value_or(false) && (Event.Key || !Dialogs.empty()))
          FReleaseMayBeLost[Index] = true;
      return Judge(Before, Sent, Dialogs);
    });
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
    if (FClosed)
      Renew();
  }

  // A field filled by the user: mostly a plausible value, so that many evaluations succeed.
  QString FieldText(int Number) {
    if (FRun.Random.Chance(25))
      return RandomText(FRun.Random);
    if (Number == 5)
      return FRun.Random.Pick(QStringList{QStringLiteral("4127v3"), QStringLiteral("4129v1"),
                                          QStringLiteral("x"), QStringLiteral("deska č. 5")});
    return QStringLiteral("%1.%2").arg(FRun.Random.Below(200)).arg(FRun.Random.Below(10));
  }

  using TFields = std::vector<std::pair<int, QString>>;

  // The fields typed over by the user, each after a click into it, then "Počitat" pressed.
  std::vector<TSoakEvent> FillIn(const TFields& Fields, bool ThenCompute) {
    std::vector<TSoakEvent> Events;
    for (const auto& [Number, Text] : Fields) {
      Events.push_back(ClickOn(*FForm, *Edit(Number)));
      Events.push_back(TypeOver(*FForm, Text));
    }
    if (ThenCompute)
      Events.push_back(ClickOn(*FForm, *Button(Compute)));
    return Events;
  }

  // The whole form or one field filled in, and "Počitat", come more often than random use
  // alone makes them.
  std::vector<TSoakEvent> NextAction() {
    const int Kind = FRun.Random.Below(100);
    if (Kind < 8) {
      TFields Fields;
      for (const int Number : {5, 6, 1, 2, 3})
        Fields.emplace_back(Number, FieldText(Number));
      return FillIn(Fields, true);
    }
    if (Kind < 23) {
      const int Number = FRun.Random.Pick(std::array{1, 2, 3, 5, 6});
      return FillIn({{Number, FieldText(Number)}}, false);
    }
    if (Kind < 28)
      return {ClickOn(*FForm, *Button(Compute))};
    return RandomAction(FRun.Random, *FForm);
  }

  // The window still answers: a known evaluation after "Nový".
  void Checkpoint(bool KnownBoard) {
    std::vector<TSoakEvent> Events{ClickOn(*FForm, *Button(New))};
    for (TSoakEvent& Event :
         FillIn({{5, KnownBoard ? QStringLiteral("4127v3") : QStringLiteral("x")},
                 {6, QStringLiteral("35")},
                 {1, QStringLiteral("100")},
                 {2, QStringLiteral("1")},
                 {3, QStringLiteral("49.1")}},
                true))
      Events.push_back(std::move(Event));
    for (const TSoakEvent& Event : Events) {
      Step(Event);
      if (QTest::currentTestFailed())
        return;
    }
    QCOMPARE(Edit(4)->text(), QStringLiteral("42.05"));
    QCOMPARE(Edit(6)->text(), KnownBoard ? QStringLiteral("70") : QStringLiteral("35"));
    QCOMPARE(Radio(1)->isChecked(), !KnownBoard);
    QCOMPARE(Radio(2)->isChecked(), KnownBoard);
  }

private slots:
  void initTestCase() {
    DropPlatformNotes();
    qInfo("soak seed %u, %d actions; another run: -seed N", FRun.Seed, SoakActions);
    FSound.emplace([this] { FShownAtBeep.push_back(FForm->isVisible()); });
  }
  void cleanupTestCase() {
    FForm.reset();
    FSound.reset();
  }

  void RandomUseKeepsTheWindowConsistent() {
    Renew();
    // Every other checkpoint with a known board, whose nominal thickness the window replaces.
    FRun.Run([this] { return NextAction(); }, [this](const TSoakEvent& Event) { Step(Event); },
             [this] { Checkpoint(FRun.Action % 1000 == 0); }, FWindows);
    qInfo("%d windows used", FWindows);
  }
};

int main(int ArgC, char** ArgV) {
  return SoakMain<TSoakTest>(ArgC, ArgV);
}

#include "SoakTest.moc"
