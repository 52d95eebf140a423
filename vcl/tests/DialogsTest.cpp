// The message dialogs, the error box and the guard that shows it, answered by the test.

#include "vcl/Dialogs.h"

#include "vcl/Application.h"
#include "vcl/Guard.h"
#include "vcl/testing/DialogRecorder.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

// Opens real message dialogs and error boxes, has each answered by a TDialogRecorder, and then
// compares what the recorder noted with what was asked for. The recorder has to exist before the
// call that shows a dialog, and its Records are read once that call has returned. Failures take a
// longer way: a handler throws inside RunGuarded or a connection made with Handler, and the error
// box that follows lands in the same Records. Recorders are local to a test, so no records pass
// from one test to the next.
class TDialogsTest : public QObject {
  Q_OBJECT

private slots:
  void MessageDialogs_data() {
    QTest::addColumn<TMsgDlgType>("Type");
    QTest::addColumn<QString>("Title");
    QTest::addColumn<Qt::Key>("Key");
    // Enter and Escape both have to close a box whose one button is OK, so both keys are tried
    // with each type.
    QTest::newRow("warning, Enter") << TMsgDlgType::mtWarning << "Warning" << Qt::Key_Return;
    QTest::newRow("warning, Escape") << TMsgDlgType::mtWarning << "Warning" << Qt::Key_Escape;
    QTest::newRow("information, keypad Enter")
        << TMsgDlgType::mtInformation << "Information" << Qt::Key_Enter;
    QTest::newRow("information, Escape")
        << TMsgDlgType::mtInformation << "Information" << Qt::Key_Escape;
  }
  void MessageDialogs() {
    QFETCH(TMsgDlgType, Type);
    QFETCH(QString, Title);
    QFETCH(Qt::Key, Key);
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Key));
    MessageDlg(QStringLiteral("Vstupní parametr není číslo"), Type);
    // A failed QCOMPARE leaves the test function, so Records[0] is not touched when no dialog was
    // recorded.
    QCOMPARE(Dialogs.Records.size(), 1u);
    const TDialogRecord& Seen = Dialogs.Records[0];
    QCOMPARE(Seen.Type, Type);
    QCOMPARE(Seen.Title, Title);
    QCOMPARE(Seen.Text, QStringLiteral("Vstupní parametr není číslo"));
    QCOMPARE(Seen.Buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(Seen.Modal);
    QVERIFY(Seen.Closed);
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so a box with an even size can sit one pixel off in
    // one direction: a width of 1920 from 0 has its centre at 959.
    QVERIFY((Seen.Geometry.center() - Screen.center()).manhattanLength() <= 1);
  }

  void TextBreaksAtLineBreaksAndWrapsAtHalfTheScreen() {
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Qt::Key_Return));
    const QString Lines = QStringLiteral("Na zdroji nastavit proudové omezení 1A,\n"
                                         "zkontrolovat jestli spojem");
    // 200 words of six characters, less the last space, make 1199 characters without a line break,
    // so more than one line can come only from wrapping.
    const QString Long = QStringLiteral("slovo ").repeated(200).trimmed();
    MessageDlg(Lines, TMsgDlgType::mtInformation);
    MessageDlg(Long, TMsgDlgType::mtInformation);
    QCOMPARE(Dialogs.Records.size(), 2u);
    const int HalfScreen = QGuiApplication::primaryScreen()->size().width() / 2;
    // The line height comes from the record, so the bounds follow whatever font the dialog uses.
    // At 16 pixels a line, two lines are 32 to 47 high.
    const int LineHeight = Dialogs.Records[0].LineSpacing;

    const QSize Short = Dialogs.Records[0].TextSize;
    QVERIFY(Short.width() < HalfScreen);
    QVERIFY(Short.height() >= 2 * LineHeight && Short.height() < 3 * LineHeight);

    const QSize Wrapped = Dialogs.Records[1].TextSize;
    QCOMPARE(Wrapped.width(), HalfScreen);
    QVERIFY(Wrapped.height() >= 5 * LineHeight);
  }

  void TextIsShownAsItIs() {
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Qt::Key_Return));
    // The text holds a tag, a bare < and an entity, each of which would look different if Qt took
    // it for rich text.
    MessageDlg(QStringLiteral("<b>5 < 6</b> &amp;"), TMsgDlgType::mtWarning);
    QCOMPARE(Dialogs.Records[0].Format, Qt::PlainText);
    QCOMPARE(Dialogs.Records[0].Text, QStringLiteral("<b>5 < 6</b> &amp;"));
  }

  void TimersRunWhileADialogIsOpen() {
    int Ticks = 0;
    QTimer Timer;
    Timer.setInterval(5);
    connect(&Timer, &QTimer::timeout, this, [&Ticks] { ++Ticks; });
    Timer.start();
    int TicksWhileOpen = 0;
    TDialogRecorder Dialogs;
    Dialogs.OnDialog = [&] {
      const int Before = Ticks;
      // qWait runs the event loop for 60 ms, room for about twelve timeouts at 5 ms. One is enough
      // to pass, so a slow machine does no harm.
      QTest::qWait(60);
      TicksWhileOpen = Ticks - Before;
    };
    MessageDlg(QStringLiteral("x"), TMsgDlgType::mtInformation);
    QVERIFY(TicksWhileOpen > 0);
  }

  void ADialogLeftOpenByTheAnswerIsClosed() {
    int Answers = 0;
    {
      // The answer merely counts and leaves the dialog open. MessageDlg returns because the
      // recorder closes it, so reaching the comparison below is part of the test.
      const TDialogRecorder Dialogs([&Answers](TMessageDialog&) { ++Answers; });
      MessageDlg(QStringLiteral("x"), TMsgDlgType::mtWarning);
    }
    QCOMPARE(Answers, 1);
  }

  void AFailureInAHandlerIsShownInTheErrorBox_data() {
    QTest::addColumn<int>("Failure");
    QTest::addColumn<QString>("Shown");
    // The first message gets a period, the second has one and gets no other, and the thrown int
    // carries no message, so a fixed text stands in.
    QTest::newRow("standard failure") << 0 << "Floating point division by zero.";
    QTest::newRow("message with its period") << 1 << "Printing in progress.";
    QTest::newRow("not a standard failure") << 2 << "Unknown failure.";
  }
  void AFailureInAHandlerIsShownInTheErrorBox() {
    QFETCH(int, Failure);
    QFETCH(QString, Shown);
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Qt::Key_Return));
    int Changed = 0;
    RunGuarded([&] {
      // Set before the throw to show that what a handler did before failing stays done.
      Changed = 1;
      if (Failure == 0)
        throw std::domain_error("Floating point division by zero");
      if (Failure == 1)
        throw std::runtime_error("Printing in progress.");
      throw 42;
    });
    QCOMPARE(Dialogs.Records.size(), 1u);
    QCOMPARE(Dialogs.Records[0].Type, TMsgDlgType::mtError);
    QCOMPARE(Dialogs.Records[0].Title, ApplicationTitle());
    // Pins down the title's actual text, which the comparison above would let change along with
    // ApplicationTitle().
    QCOMPARE(Dialogs.Records[0].Title, QStringLiteral("vcl_dialogstest"));
    QCOMPARE(Dialogs.Records[0].Text, Shown);
    QCOMPARE(Dialogs.Records[0].Buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(Changed, 1);
  }

  void AHandlerThatSucceedsShowsNothing() {
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Qt::Key_Return));
    int Ran = 0;
    RunGuarded([&Ran] { ++Ran; });
    QCOMPARE(Ran, 1);
    QVERIFY(Dialogs.Records.empty());
  }

  void ConnectedHandlersRunInTheGuard() {
    TDialogRecorder Dialogs(TDialogRecorder::PressKey(Qt::Key_Return));
    TReceiver Receiver;
    QTimer Sender;
    // setObjectName emits this signal at once and with a QString, when the name really changes.
    // Two different names therefore call Take twice, and the timer need not run.
    connect(&Sender, &QTimer::objectNameChanged, &Receiver, Handler(&Receiver, &TReceiver::Take));
    Sender.setObjectName(QStringLiteral("fine"));
    Sender.setObjectName(QStringLiteral("bad"));
    // Both names arrive because Take stores the name before it throws; the exception ends in the
    // error box instead of leaving setObjectName.
    QCOMPARE(Receiver.Names, (QStringList{QStringLiteral("fine"), QStringLiteral("bad")}));
    QCOMPARE(Dialogs.Records.size(), 1u);
    QCOMPARE(Dialogs.Records[0].Text, QStringLiteral("Nelze: bad."));
  }

private:
  struct TReceiver : QObject {
    QStringList Names;
    void Take(const QString& Name) {
      Names << Name;
      if (Name == QLatin1String("bad"))
        throw std::invalid_argument("Nelze: " + Name.toStdString());
    }
  };
};

// QTEST_MAIN writes a main() that runs the private slots as tests. The .moc include has to follow
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TDialogsTest)
#include "DialogsTest.moc"
