#include "cuprilo/tests/Fixture.h"
#include "vcl/RadioButton.h"
#include "vcl/testing/CaptionFit.h"
#include "vcl/testing/Seams.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

namespace {

// Expected once for each numeric field that can't be read, so counting it in the recorded dialogs
// shows how many fields were refused.
const QString NotANumber = QStringLiteral("Vstupní parametr není číslo");

} // namespace

class TWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TCuprilo> FWindow;

  // These three look the control up again on each call, so no pointer is kept from a window that
  // cleanup() has already destroyed.
  QLineEdit* Edit(const char* Name) const { return Control<QLineEdit>(FWindow->Form, Name); }
  TBitBtn* Button(const char* Name) const { return Control<TBitBtn>(FWindow->Form, Name); }
  TRadioButton* Radio(const char* Name) const { return Control<TRadioButton>(FWindow->Form, Name); }

  // Folds both radio buttons into one string: "V-" for pass, "-N" for fail, "--" for no verdict.
  // If both were checked it would give "VN", so a single comparison also proves that the other
  // button is off.
  QString Verdicts() const {
    return QStringLiteral("%1%2").arg(
        Radio("RadioButton1")->isChecked() ? QStringLiteral("V") : QStringLiteral("-"),
        Radio("RadioButton2")->isChecked() ? QStringLiteral("N") : QStringLiteral("-"));
  }

private slots:
  // Qt Test skips the test function when init() fails, so no test runs against a window that did
  // not show.
  void init() {
    FWindow = std::make_unique<TCuprilo>();
    QVERIFY(FWindow->Show());
  }
  // Destroys the window before the next init() builds one. Otherwise the old window would still be
  // alive during the assignment there, and two windows could compete for the focus.
  void cleanup() { FWindow.reset(); }

  void StartsEmptyWithOneBlankInLengthAndFocusOnBoard() {
    QVERIFY(FWindow->Dialogs.Records.empty());
    // Edit1 is left out because it starts with one blank instead of an empty text.
    for (const char* Name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QCOMPARE(Edit(Name)->text(), QString());
    QCOMPARE(Edit("Edit1")->text(), QStringLiteral(" "));
    QVERIFY(Edit("Edit4")->isReadOnly());
    QCOMPARE(Verdicts(), QStringLiteral("--"));
    // Placeholder that stays until the first timer tick. The date tests wait for it to disappear.
    QCOMPARE(Control<QLabel>(FWindow->Form, "DateLabel")->text(), QStringLiteral("00.00.00"));
    QCOMPARE(QApplication::focusWidget(), Edit("Edit5"));
    QCOMPARE(FWindow->Form.windowTitle(), QStringLiteral("Cuprilo"));
    QVERIFY(!FWindow->Form.windowIcon().pixmap(32).isNull());
  }

  void DesignShrinksBy13Over16AtNinetySixDpi() {
    QCOMPARE(FWindow->Form.logicalDpiY(), 96);
    QCOMPARE(FWindow->Form.ClientArea()->size(), QSize(330, 251));
    QCOMPARE(FWindow->Form.minimumSize(), FWindow->Form.maximumSize());
    QCOMPARE(Edit("Edit5")->geometry(), QRect(65, 52, 85, 21));
    QCOMPARE(Button("BitBtn3")->geometry(), QRect(234, 137, 72, 32));
    QCOMPARE(Edit("Edit5")->font().pixelSize(), 15);
    QCOMPARE(Control<QLabel>(FWindow->Form, "Label1")->font().pixelSize(), 16);
#ifdef _WIN32
    // "MS Sans Serif" at 8 px is its 8-point strike there, of character height 11.
    QCOMPARE(Control<QLabel>(FWindow->Form, "Label3")->font().pixelSize(), 11);
#else
    QCOMPARE(Control<QLabel>(FWindow->Form, "Label3")->font().pixelSize(), 8);
#endif
  }

  // Nominal, length, width and voltage are all unreadable here, the single blank in Edit1
  // included, which makes four warnings. The calculation then ends as zero divided by zero does,
  // with the invalid operation error as the fifth dialog.
  void UntouchedWindowWarnsFourTimesThenFails() {
    // setText() works on a read-only field too. The marker shows later that the failed evaluation
    // did not touch the result.
    Edit("Edit4")->setText(QStringLiteral("kept"));
    QTest::mouseClick(Button("BitBtn1"), Qt::LeftButton);
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({NotANumber, NotANumber, NotANumber, NotANumber,
                          QStringLiteral("Invalid floating point operation.")}));
    for (int Index = 0; Index < 4; ++Index) {
      QCOMPARE(FWindow->Dialogs.Records[Index].Type, TMsgDlgType::mtWarning);
      QCOMPARE(FWindow->Dialogs.Records[Index].Title, QStringLiteral("Warning"));
    }
    QCOMPARE(FWindow->Dialogs.Records[4].Type, TMsgDlgType::mtError);
    QCOMPARE(Verdicts(), QStringLiteral("--"));
    QCOMPARE(Edit("Edit4")->text(), QStringLiteral("kept"));
  }

  // The nominal typed is 35 in every row, so the Nominal column tells whether the board name
  // replaced it. For "4127v3" Edit6 ends at 70 and 42.05 falls short of it, giving "-N"; for "x"
  // it stays at 35 and the same 42.05 passes, giving "V-".
  void EvaluatesTypedFields_data() {
    QTest::addColumn<QString>("Board");
    QTest::addColumn<QString>("Voltage");
    QTest::addColumn<QString>("Nominal");
    QTest::addColumn<QString>("Result");
    QTest::addColumn<QString>("Verdict");
    QTest::newRow("known board") << "4127v3"
                                 << "49.1"
                                 << "70"
                                 << "42.05"
                                 << "-N";
    QTest::newRow("other known board") << "4129v1"
                                       << "49.1"
                                       << "70"
                                       << "42.05"
                                       << "-N";
    QTest::newRow("unknown board") << "x"
                                   << "49.1"
                                   << "35"
                                   << "42.05"
                                   << "V-";
    // Board names are matched with regard to case: "4127V3" is not the known "4127v3", so the
    // typed 35 stays and the result passes.
    QTest::newRow("known board, other case") << "4127V3"
                                             << "49.1"
                                             << "35"
                                             << "42.05"
                                             << "V-";
    QTest::newRow("Czech board name") << "deska č. 5 – Šíř"
                                      << "49.1"
                                      << "35"
                                      << "42.05"
                                      << "V-";
    // The sign of the voltage carries through to the result, and -42.05 is below 35, so the
    // verdict is fail and not an error.
    QTest::newRow("negative drop") << "x"
                                   << "-49.1"
                                   << "35"
                                   << "-42.05"
                                   << "-N";
  }
  void EvaluatesTypedFields() {
    QFETCH(QString, Board);
    QFETCH(QString, Voltage);
    QFETCH(QString, Nominal);
    QFETCH(QString, Result);
    QFETCH(QString, Verdict);
    Evaluate(FWindow->Form, Board, QStringLiteral("35"), QStringLiteral("100"), QStringLiteral("1"),
             Voltage);
    // Checked first, because a warning or error here would explain the mismatches in the fields
    // that follow.
    QVERIFY(FWindow->Dialogs.Records.empty());
    QCOMPARE(Edit("Edit5")->text(), Board);
    QCOMPARE(Edit("Edit6")->text(), Nominal);
    QCOMPARE(Edit("Edit4")->text(), Result);
    QCOMPARE(Verdicts(), Verdict);
  }

  void KnownBoardsNominalIsShownBeforeTheFirstWarning() {
    QStringList NominalDuringWarnings;
    // The callback reads Edit6 while each dialog is being reported, which tells the order of the
    // steps. Reading it after the evaluation would only give the final text.
    FWindow->Dialogs.OnDialog = [&] { NominalDuringWarnings << Edit("Edit6")->text(); };
    // The decimal comma makes "49,1" unreadable, so there is one warning and then a division by
    // zero. That is two dialogs, and 70 must already stand in Edit6 at both, in place of the typed
    // 35.
    Evaluate(FWindow->Form, QStringLiteral("4127v3"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49,1"));
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({NotANumber, QStringLiteral("Floating point division by zero.")}));
    QCOMPARE(NominalDuringWarnings, QStringList({QStringLiteral("70"), QStringLiteral("70")}));
  }

  void FaultKeepsTheLastResult_data() {
    QTest::addColumn<QString>("Length");
    QTest::addColumn<QString>("Width");
    QTest::addColumn<QStringList>("Dialogs");
    // An unreadable width warns once and then divides 100 by zero.
    QTest::newRow("empty width")
        << "100"
        << "" << QStringList({NotANumber, QStringLiteral("Floating point division by zero.")});
    // 1e400 is above the largest double, about 1.8e308. It is reported as an overflow and not as
    // text that is no number, so no warning comes before it.
    QTest::newRow("length beyond double")
        << "1e400"
        << "1" << QStringList({QStringLiteral("Floating point overflow.")});
    // Both inputs fit a double, but 1e300 divided by 1e-300 is 1e600, so here it is the
    // calculation that overflows.
    QTest::newRow("thickness beyond double")
        << "1e300"
        << "1e-300" << QStringList({QStringLiteral("Floating point overflow.")});
  }
  void FaultKeepsTheLastResult() {
    QFETCH(QString, Length);
    QFETCH(QString, Width);
    QFETCH(QStringList, Dialogs);
    // A good evaluation comes first to leave 42.05 and a pass on show. It raises no dialog, so the
    // list compared below holds only those of the second, faulty one.
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49.1"));
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), Length, Width,
             QStringLiteral("1"));
    QCOMPARE(FWindow->Dialogs.Texts(), Dialogs);
    // The error has to be the last dialog, after any warnings about single fields.
    QCOMPARE(FWindow->Dialogs.Records.back().Type, TMsgDlgType::mtError);
    QCOMPARE(Edit("Edit4")->text(), QStringLiteral("42.05"));
    QCOMPARE(Verdicts(), QStringLiteral("V-"));
  }

  // With the same measurements the result stays 42.05. Raising the nominal from 35 to 60 turns the
  // pass into a fail, and the earlier pass mark has to go.
  void FailAfterPassLeavesOnlyFailChecked() {
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49.1"));
    QCOMPARE(Verdicts(), QStringLiteral("V-"));
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("60"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49.1"));
    QCOMPARE(Verdicts(), QStringLiteral("-N"));
  }

  void NewClearsEverythingAndKeepsTheFocus() {
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49.1"));
    Edit("Edit3")->setFocus();
    // Sent as Alt+N from inside a field, because a mouse click could itself move the focus to the
    // button.
    QTest::keyClick(Edit("Edit3"), Qt::Key_N, Qt::AltModifier);
    // Edit1 is in this list: after clearing it is empty and does not get back the blank it had at
    // the start.
    for (const char* Name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QCOMPARE(Edit(Name)->text(), QString());
    QCOMPARE(Verdicts(), QStringLiteral("--"));
    QCOMPARE(QApplication::focusWidget(), Edit("Edit3"));
    // Evaluating the cleared window gives the same five dialogs as an untouched one. As the list
    // holds nothing else, the first evaluation and the clearing raised none.
    QTest::keyClick(Edit("Edit3"), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({NotANumber, NotANumber, NotANumber, NotANumber,
                          QStringLiteral("Invalid floating point operation.")}));
  }

  // Clicking a verdict moves the mark from one button to the other but starts no evaluation: the
  // result stays empty and no dialog appears.
  void RadioButtonsFormOneGroupThatOnlyShows() {
    Radio("RadioButton1")->SetChecked(true);
    QTest::mouseClick(Radio("RadioButton2"), Qt::LeftButton);
    QCOMPARE(Verdicts(), QStringLiteral("-N"));
    QTest::mouseClick(Radio("RadioButton1"), Qt::LeftButton);
    QCOMPARE(Verdicts(), QStringLiteral("V-"));
    QCOMPARE(Edit("Edit4")->text(), QString());
    QVERIFY(FWindow->Dialogs.Records.empty());
  }

  // With Alt a letter presses its button from anywhere, the read-only result included. Without Alt
  // it does so only when the focus is on a button or radio button; in a field it is ordinary
  // typing.
  void LettersPressButtonsByFocus_data() {
    QTest::addColumn<QString>("Focus");
    QTest::addColumn<int>("Key");
    QTest::addColumn<bool>("Alt");
    QTest::addColumn<QString>("Pressed"); // empty: none; the letter is typed when in a field
    QTest::newRow("Alt+P in a field") << "Edit5" << int(Qt::Key_P) << true << "BitBtn1";
    QTest::newRow("Alt+T in a field") << "Edit6" << int(Qt::Key_T) << true << "BitBtn2";
    QTest::newRow("Alt+N in a field") << "Edit1" << int(Qt::Key_N) << true << "BitBtn4";
    QTest::newRow("Alt+C in a field") << "Edit2" << int(Qt::Key_C) << true << "BitBtn3";
    QTest::newRow("Alt+N in the result") << "Edit4" << int(Qt::Key_N) << true << "BitBtn4";
    QTest::newRow("P on a button") << "BitBtn3" << int(Qt::Key_P) << false << "BitBtn1";
    QTest::newRow("T on a button") << "BitBtn1" << int(Qt::Key_T) << false << "BitBtn2";
    QTest::newRow("C on a button") << "BitBtn4" << int(Qt::Key_C) << false << "BitBtn3";
    QTest::newRow("N on a radio button") << "RadioButton2" << int(Qt::Key_N) << false << "BitBtn4";
    QTest::newRow("P in a field") << "Edit5" << int(Qt::Key_P) << false << "";
    QTest::newRow("N in a field") << "Edit3" << int(Qt::Key_N) << false << "";
    QTest::newRow("X on a button") << "BitBtn1" << int(Qt::Key_X) << false << "";
  }
  void LettersPressButtonsByFocus() {
    QFETCH(QString, Focus);
    QFETCH(int, Key);
    QFETCH(bool, Alt);
    QFETCH(QString, Pressed);
    Radio("RadioButton2")->SetChecked(true);
    auto* FocusWidget = Control(FWindow->Form, Focus.toLatin1().constData());
    FocusWidget->setFocus();
    // Null when the focus is on a button or radio button, which have no text to compare.
    const auto* Field = qobject_cast<QLineEdit*>(FocusWidget);
    const QString Before = Field ? Field->text() : QString();
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to them. They
    // must exist before the key press to count its click.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> Spies;
    for (const char* Name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
      Spies.emplace_back(QLatin1String(Name),
                         std::make_unique<QSignalSpy>(Button(Name), &QAbstractButton::clicked));
    QTest::keyClick(FocusWidget, static_cast<Qt::Key>(Key), Alt ? Qt::AltModifier : Qt::NoModifier);
    // All four buttons are counted, so a letter that also pressed a second button would fail. For
    // "P on a button" BitBtn1 must count 1 and the others 0; an empty Pressed equals no name, so
    // all must count 0.
    for (const auto& [Name, Spy] : Spies)
      QCOMPARE(Spy->count(), Name == Pressed ? 1 : 0);
    // The key sequence gives a capital letter while the key press types a small one: Key_P in the
    // empty Edit5 leaves "p".
    if (Field && !Field->isReadOnly() && Pressed.isEmpty())
      QCOMPARE(Field->text(), Before + QKeySequence(Key).toString().toLower());
  }

  void NonAsciiLetterOnAButtonPressesNothing() {
    Button("BitBtn1")->setFocus();
    QSignalSpy Clicks(Button("BitBtn1"), &QAbstractButton::clicked);
    Type(Button("BitBtn1"), QStringLiteral("čř"));
    QCOMPARE(Clicks.count(), 0);
    QVERIFY(FWindow->Dialogs.Records.empty());
  }

  void F1ShowsTheHelpOnce_data() {
    QTest::addColumn<QString>("Focus");
    QTest::newRow("from a field") << "Edit5";
    QTest::newRow("from a button") << "BitBtn2";
    QTest::newRow("from the result") << "Edit4";
  }
  // The whole list of texts is compared with a single entry, so help that came up twice for one
  // key press would fail.
  void F1ShowsTheHelpOnce() {
    QFETCH(QString, Focus);
    auto* FocusWidget = Control(FWindow->Form, Focus.toLatin1().constData());
    FocusWidget->setFocus();
    QTest::keyClick(FocusWidget, Qt::Key_F1);
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({QStringLiteral("Na zdroji nastavit proudové omezení 1A,\n"
                                         "zkontrolovat jestli spojem\n"
                                         "opravdu protéká takový proud\n"
                                         "a nakonec změřit úbytek napětí.")}));
    QCOMPARE(FWindow->Dialogs.Records[0].Type, TMsgDlgType::mtInformation);
    QCOMPARE(FWindow->Dialogs.Records[0].Title, QStringLiteral("Information"));
  }

  void HelpMenuShowsTheHelp() {
    auto* Menu = Control<QMenuBar>(FWindow->Form, "MainMenu1");
    QCOMPARE(Menu->actions().size(), 1);
    QAction* Help = Menu->actions()[0];
    QCOMPARE(Help->text(), QStringLiteral("Nápo&věda F1"));
    // The mnemonic is the letter after the ampersand in "Nápo&věda F1". The last check of this
    // test makes sure that the "v" was not typed into the field as well.
    QTest::keyClick(Edit("Edit5"), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(Help->menu()->isVisible());
    // The menu is closed before its item is triggered directly, so the dialog can come only from
    // trigger().
    Help->menu()->close();
    QCOMPARE(Help->menu()->actions().size(), 1);
    QAction* HowTo = Help->menu()->actions()[0];
    QCOMPARE(HowTo->text(), QStringLiteral("&Jak na to?..."));
    HowTo->trigger();
    QVERIFY(!HowTo->isChecked());
    QCOMPARE(FWindow->Dialogs.Records.size(), 1u);
    QCOMPARE(FWindow->Dialogs.Records[0].Title, QStringLiteral("Information"));
    QCOMPARE(Edit("Edit5")->text(), QString());
  }

  // F10 leads into the menu bar as a lone Alt does: Enter opens "Nápověda", Enter again its item.
  void MenuKeyThenEnterOpensTheHelp_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("Focus");
    QTest::newRow("F10 from a field") << int(Qt::Key_F10) << "Edit5";
    QTest::newRow("F10 from a button") << int(Qt::Key_F10) << "BitBtn1";
    QTest::newRow("Alt from a field") << int(Qt::Key_Alt) << "Edit5";
  }
  void MenuKeyThenEnterOpensTheHelp() {
    QFETCH(int, Key);
    QFETCH(QString, Focus);
    auto* FocusWidget = Control(FWindow->Form, Focus.toLatin1().constData());
    FocusWidget->setFocus();
    // Watches the button that has the focus in one of the rows: the Enter keys meant for the menu
    // must not press it.
    QSignalSpy Clicks(Button("BitBtn1"), &QAbstractButton::clicked);
    QTest::keyClick(FocusWidget, Qt::Key(Key));
    QMenu* Help = Control<QMenuBar>(FWindow->Form, "MainMenu1")->actions()[0]->menu();
    // The menu key alone only enters the menu bar; the menu must not open before Enter.
    QVERIFY(!Help->isVisible());
    // Goes to whatever has the focus now, since entering the menu bar can take it away from
    // FocusWidget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(Help->isVisible());
    // The item must already be selected when the menu opens, or the second Enter would have
    // nothing to trigger.
    QCOMPARE(Help->activeAction(), Help->actions()[0]);
    QVERIFY(FWindow->Dialogs.Records.empty());
    QTest::keyClick(Help, Qt::Key_Return);
    QTRY_COMPARE(FWindow->Dialogs.Records.size(), 1u);
    QCOMPARE(FWindow->Dialogs.Records[0].Title, QStringLiteral("Information"));
    QCOMPARE(Clicks.count(), 0);
    QVERIFY(!Help->isVisible());
    QCOMPARE(Edit("Edit5")->text(), QString());
  }

  void RightClickAnywhereOpensTheContextMenu_data() {
    QTest::addColumn<QString>("Where");
    QTest::newRow("window") << "centralwidget";
    QTest::newRow("field") << "Edit5";
    QTest::newRow("result") << "Edit4";
    QTest::newRow("label") << "Label1";
    QTest::newRow("radio button") << "RadioButton1";
    QTest::newRow("button") << "BitBtn1";
  }
  void RightClickAnywhereOpensTheContextMenu() {
    QFETCH(QString, Where);
    auto* Popup = Control<QMenu>(FWindow->Form, "PopupMenu1");
    // Through the window, as the system delivers a click, so that it asks for the context menu.
    QWidget* Target = Control(FWindow->Form, Where.toLatin1().constData());
    // The window expects coordinates of its own, so the centre of the target is mapped up through
    // its parents to the form.
    QTest::mouseClick(FWindow->Form.windowHandle(), Qt::RightButton, {},
                      Target->mapTo(&FWindow->Form, Target->rect().center()));
    QTRY_VERIFY(Popup->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), Popup);
    QCOMPARE(Popup->actions().size(), 1);
    QCOMPARE(Popup->actions()[0]->text(), QStringLiteral("&Jak na to?..."));
    QCOMPARE(Popup->actions()[0]->shortcut(), QKeySequence(Qt::Key_F1));
    Popup->actions()[0]->trigger();
    // Triggering an action from code does not close the menu that shows it, so it is closed here.
    Popup->close();
    QCOMPARE(FWindow->Dialogs.Records.size(), 1u);
  }

  void DateLabelFollowsTheLocaleAfterTheFirstTick() {
    auto* Timer = Control<QTimer>(FWindow->Form, "Timer1");
    QVERIFY(Timer && Timer->isActive());
    QCOMPARE(Timer->interval(), 1000);
    auto* DateLabel = Control<QLabel>(FWindow->Form, "DateLabel");
    QCOMPARE(DateLabel->text(), QStringLiteral("00.00.00"));
    // Set before the first tick, because the date is written in the default locale of that moment.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QDate Today = QDate::currentDate();
    // Shortens the wait from a second to a millisecond, and gives a running timer the new interval
    // at once.
    Timer->setInterval(1);
    QTRY_VERIFY(DateLabel->text() != QStringLiteral("00.00.00"));
    // Set back before the comparison, since a failed QCOMPARE leaves the function at once and
    // later tests would run in Czech.
    QLocale::setDefault(QLocale::system());
    // Day, month and the last two digits of the year, each padded with a zero to two places: 5
    // March 2024 gives 05.03.24.
    QCOMPARE(DateLabel->text(), QStringLiteral("%1.%2.%3")
                                    .arg(Today.day(), 2, 10, QLatin1Char('0'))
                                    .arg(Today.month(), 2, 10, QLatin1Char('0'))
                                    .arg(Today.year() % 100, 2, 10, QLatin1Char('0')));
  }

  void DateLabelGrowsToALongerShortDate() {
    auto* Timer = Control<QTimer>(FWindow->Form, "Timer1");
    auto* DateLabel = Control<QLabel>(FWindow->Form, "DateLabel");
    // Taken before the tick, as the label must keep its top left corner and grow only to the right
    // and downwards.
    const QRect Before = DateLabel->geometry();
    QLocale::setDefault(QLocale::c());
    Timer->setInterval(1);
    QTRY_VERIFY(DateLabel->text() != QStringLiteral("00.00.00"));
    QLocale::setDefault(QLocale::system());
    QCOMPARE(DateLabel->text(), QLocale::c().toString(QDate::currentDate(), QLocale::ShortFormat));
    QCOMPARE(DateLabel->pos(), Before.topLeft());
    QVERIFY(DateLabel->width() >= DateLabel->fontMetrics().horizontalAdvance(DateLabel->text()));
    // right() is the last pixel inside the label, so it must be less than the width: at most 329
    // in a client area 330 wide.
    QVERIFY(DateLabel->geometry().right() < FWindow->Form.ClientArea()->width());
  }

  // With the faces resolved here, every caption: at start, with a result and its verdict, and
  // with today's date in the short formats of Czech and of the C locale.
  void EveryCaptionFitsItsControl_data() {
    QTest::addColumn<QLocale>("Locale");
    QTest::newRow("Czech") << QLocale(QLocale::Czech, QLocale::CzechRepublic);
    QTest::newRow("C") << QLocale::c();
  }
  void EveryCaptionFitsItsControl() {
    QFETCH(QLocale, Locale);
    QStringList Faults = CaptionsThatDoNotFit(FWindow->Form);
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("-49.1"));
    QCOMPARE(Edit("Edit4")->text(), QStringLiteral("-42.05"));
    Faults << CaptionsThatDoNotFit(FWindow->Form);
    auto* Timer = Control<QTimer>(FWindow->Form, "Timer1");
    auto* DateLabel = Control<QLabel>(FWindow->Form, "DateLabel");
    QLocale::setDefault(Locale);
    Timer->setInterval(1);
    QTRY_VERIFY(DateLabel->text() != QStringLiteral("00.00.00"));
    Faults << CaptionsThatDoNotFit(FWindow->Form);
    QLocale::setDefault(QLocale::system());
    Faults.removeDuplicates();
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));
  }

  // Each button's picture, centred with its caption, inside its button with a pixel to spare.
  void EveryPictureKeepsAMarginInItsButton() {
    for (const char* Name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
      QVERIFY(!Button(Name)->GlyphStrip().IsEmpty());
    const QStringList Faults = PicturesWithoutMargins(FWindow->Form);
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));
  }

  // The system's own short date. The expected text comes from outside Qt, in PCB_SHORT_DATE (the
  // display scales test writes it with date(1) in the locale's pattern).
  void DateLabelShowsTheSystemsShortDate() {
    const QString Expected = qEnvironmentVariable("PCB_SHORT_DATE");
    if (Expected.isEmpty())
      QSKIP("PCB_SHORT_DATE names no expected date");
    auto* Timer = Control<QTimer>(FWindow->Form, "Timer1");
    auto* DateLabel = Control<QLabel>(FWindow->Form, "DateLabel");
    Timer->setInterval(1);
    QTRY_VERIFY(DateLabel->text() != QStringLiteral("00.00.00"));
    QCOMPARE(DateLabel->text(), Expected);
  }

  void CloseButtonClosesThenBeeps() {
    std::vector<bool> ShownAtBeep;
    // Notes at each beep whether the window is still visible. The expected list with one false
    // demands exactly one beep, and only once the window is gone.
    const TBeepScope Sound([&] { ShownAtBeep.push_back(FWindow->Form.isVisible()); });
    QSignalSpy Closed(&FWindow->Form, &TForm::Closed);
    QTest::mouseClick(Button("BitBtn3"), Qt::LeftButton);
    QCOMPARE(Closed.count(), 1);
    QCOMPARE(ShownAtBeep, std::vector<bool>{false});
  }

  void ClosingTheWindowOtherwiseDoesNotBeep() {
    int Beeps = 0;
    const TBeepScope Sound([&] { ++Beeps; });
    QSignalSpy Closed(&FWindow->Form, &TForm::Closed);
    // Closes the window without BitBtn3: the Closed signal still comes once, but the sound belongs
    // to the button alone.
    FWindow->Form.close();
    QCOMPARE(Closed.count(), 1);
    QCOMPARE(Beeps, 0);
  }

  void TabOrderSkipsUncheckedRadioButtons_data() {
    QTest::addColumn<int>("Checked"); // 0: neither, 1 or 2: that radio button
    QTest::addColumn<QStringList>("Order");
    // The walk starts at Edit5, which has the focus when the window opens. The result field comes
    // last, and only a checked radio button follows it.
    const QStringList Fields{QStringLiteral("Edit5"),   QStringLiteral("Edit6"),
                             QStringLiteral("Edit1"),   QStringLiteral("Edit2"),
                             QStringLiteral("Edit3"),   QStringLiteral("BitBtn1"),
                             QStringLiteral("BitBtn2"), QStringLiteral("BitBtn4"),
                             QStringLiteral("BitBtn3"), QStringLiteral("Edit4")};
    QTest::newRow("none checked") << 0 << Fields;
    QTest::newRow("pass checked") << 1 << Fields + QStringList{QStringLiteral("RadioButton1")};
    QTest::newRow("fail checked") << 2 << Fields + QStringList{QStringLiteral("RadioButton2")};
  }
  void TabOrderSkipsUncheckedRadioButtons() {
    QFETCH(int, Checked);
    QFETCH(QStringList, Order);
    if (Checked)
      Radio(Checked == 1 ? "RadioButton1" : "RadioButton2")->SetChecked(true);
    QStringList Visited;
    // Runs one step more than there are names, to see the focus return to Edit5. With neither
    // radio button checked that is 11 visits for 10 controls.
    for (int Step = 0; Step <= Order.size(); ++Step) {
      Visited << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(Visited, Order + QStringList{QStringLiteral("Edit5")});
  }

  void PointersByControl_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<int>("Shape");
    for (const char* Name :
         {"Edit5", "Edit6", "Edit1", "Edit2", "Edit3", "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
      QTest::newRow(Name) << Name << int(Qt::PointingHandCursor);
    // The radio buttons show the forbidden pointer although they still react to a click.
    for (const char* Name : {"Edit4", "RadioButton1", "RadioButton2"})
      QTest::newRow(Name) << Name << int(Qt::ForbiddenCursor);
    QTest::newRow("DateLabel") << "DateLabel" << int(Qt::WaitCursor);
    // A widget without a cursor of its own takes that of its parent, and a window without one has
    // the arrow, so these rows also show that no other pointer is inherited.
    for (const char* Name : {"centralwidget", "Label1", "Label3", "Bevel1"})
      QTest::newRow(Name) << Name << int(Qt::ArrowCursor);
  }
  void PointersByControl() {
    QFETCH(QString, Name);
    QFETCH(int, Shape);
    QCOMPARE(int(Control(FWindow->Form, Name.toLatin1().constData())->cursor().shape()), Shape);
  }
};

// Supplies main() with a QApplication, which widgets need. As the Q_OBJECT class is defined in a
// .cpp, its moc output has to be included below it.
QTEST_MAIN(TWindowTest)
#include "WindowTest.moc"
