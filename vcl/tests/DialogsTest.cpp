// The message dialogs, the error box and the guard that shows it, answered by the test.

#include "vcl/Dialogs.h"

#include "vcl/Application.h"
#include "vcl/Guard.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// What the user saw of one dialog.
struct TSeen {
  TMsgDlgType Type;
  QString Title;
  QString Text;
  QStringList Buttons;
  QRect Geometry;
  bool Modal;
  // The label that shows the text.
  QSize TextSize;
  int LineSpacing;
  Qt::TextFormat Format;
};

TSeen Look(TMessageDialog& Dialog) {
  QStringList Buttons;
  for (const QPushButton* Button : Dialog.findChildren<QPushButton*>())
    Buttons << Button->text();
  TSeen Seen{Dialog.Type(),
             Dialog.windowTitle(),
             Dialog.Text(),
             Buttons,
             Dialog.frameGeometry(),
             QApplication::activeModalWidget() == &Dialog,
             {},
             0,
             Qt::AutoText};
  for (const QLabel* Label : Dialog.findChildren<QLabel*>())
    if (Label->text() == Dialog.Text()) {
      Seen.TextSize = Label->size();
      Seen.LineSpacing = Label->fontMetrics().lineSpacing();
      Seen.Format = Label->textFormat();
    }
  return Seen;
}

// Answers every dialog with Key, recording what it showed and whether Key closed it.
class TAnswerer {
public:
  explicit TAnswerer(Qt::Key Key = Qt::Key_Return) {
    SetDialogAnswer([this, Key](TMessageDialog& Dialog) {
      Seen.push_back(Look(Dialog));
      QTest::keyClick(&Dialog, Key);
      ClosedByKey.push_back(!Dialog.isVisible());
    });
  }
  ~TAnswerer() { SetDialogAnswer({}); }

  QList<TSeen> Seen;
  QList<bool> ClosedByKey;
};

} // namespace

class TDialogsTest : public QObject {
  Q_OBJECT

private slots:
  void MessageDialogs_data() {
    QTest::addColumn<TMsgDlgType>("Type");
    QTest::addColumn<QString>("Title");
    QTest::addColumn<Qt::Key>("Key");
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
    TAnswerer Answerer(Key);
    MessageDlg(QStringLiteral("Vstupní parametr není číslo"), Type);
    QCOMPARE(Answerer.Seen.size(), 1);
    const TSeen& Seen = Answerer.Seen[0];
    QCOMPARE(Seen.Type, Type);
    QCOMPARE(Seen.Title, Title);
    QCOMPARE(Seen.Text, QStringLiteral("Vstupní parametr není číslo"));
    QCOMPARE(Seen.Buttons, QStringList{"OK"});
    QVERIFY(Seen.Modal);
    QVERIFY(Answerer.ClosedByKey[0]);
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY((Seen.Geometry.center() - Screen.center()).manhattanLength() <= 1);
  }

  void TextBreaksAtLineBreaksAndWrapsAtHalfTheScreen() {
    TAnswerer Answerer;
    const QString Lines = QStringLiteral("Na zdroji nastavit proudové omezení 1A,\n"
                                         "zkontrolovat jestli spojem");
    const QString Long = QStringLiteral("slovo ").repeated(200).trimmed();
    MessageDlg(Lines, TMsgDlgType::mtInformation);
    MessageDlg(Long, TMsgDlgType::mtInformation);
    QCOMPARE(Answerer.Seen.size(), 2);
    const int HalfScreen = QGuiApplication::primaryScreen()->size().width() / 2;
    const int LineHeight = Answerer.Seen[0].LineSpacing;

    const QSize Short = Answerer.Seen[0].TextSize;
    QVERIFY(Short.width() < HalfScreen);
    QVERIFY(Short.height() >= 2 * LineHeight && Short.height() < 3 * LineHeight);

    const QSize Wrapped = Answerer.Seen[1].TextSize;
    QCOMPARE(Wrapped.width(), HalfScreen);
    QVERIFY(Wrapped.height() >= 5 * LineHeight);
  }

  void TextIsShownAsItIs() {
    TAnswerer Answerer;
    MessageDlg(QStringLiteral("<b>5 < 6</b> &amp;"), TMsgDlgType::mtWarning);
    QCOMPARE(Answerer.Seen[0].Format, Qt::PlainText);
    QCOMPARE(Answerer.Seen[0].Text, QStringLiteral("<b>5 < 6</b> &amp;"));
  }

  void TimersRunWhileADialogIsOpen() {
    int Ticks = 0;
    QTimer Timer;
    Timer.setInterval(5);
    connect(&Timer, &QTimer::timeout, this, [&Ticks] { ++Ticks; });
    Timer.start();
    int TicksWhileOpen = 0;
    SetDialogAnswer([&](TMessageDialog& Dialog) {
      const int Before = Ticks;
      QTest::qWait(60);
      TicksWhileOpen = Ticks - Before;
      Dialog.OkButton()->click();
    });
    MessageDlg(QStringLiteral("x"), TMsgDlgType::mtInformation);
    SetDialogAnswer({});
    QVERIFY(TicksWhileOpen > 0);
  }

  void ADialogLeftOpenByTheAnswerIsClosed() {
    int Answers = 0;
    SetDialogAnswer([&Answers](TMessageDialog&) { ++Answers; });
    MessageDlg(QStringLiteral("x"), TMsgDlgType::mtWarning);
    SetDialogAnswer({});
    QCOMPARE(Answers, 1);
  }

  void AFailureInAHandlerIsShownInTheErrorBox_data() {
    QTest::addColumn<int>("Failure");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("standard failure") << 0 << "Floating point division by zero.";
    QTest::newRow("message with its period") << 1 << "Printing in progress.";
    QTest::newRow("not a standard failure") << 2 << "Unknown failure.";
  }
  void AFailureInAHandlerIsShownInTheErrorBox() {
    QFETCH(int, Failure);
    QFETCH(QString, Shown);
    TAnswerer Answerer;
    int Changed = 0;
    RunGuarded([&] {
      Changed = 1;
      if (Failure == 0)
        throw std::domain_error("Floating point division by zero");
      if (Failure == 1)
        throw std::runtime_error("Printing in progress.");
      throw 42;
    });
    QCOMPARE(Answerer.Seen.size(), 1);
    QCOMPARE(Answerer.Seen[0].Type, TMsgDlgType::mtError);
    QCOMPARE(Answerer.Seen[0].Title, ApplicationTitle());
    QCOMPARE(Answerer.Seen[0].Title, QStringLiteral("vcl_dialogstest"));
    QCOMPARE(Answerer.Seen[0].Text, Shown);
    QCOMPARE(Answerer.Seen[0].Buttons, QStringList{"OK"});
    QCOMPARE(Changed, 1);
  }

  void AHandlerThatSucceedsShowsNothing() {
    TAnswerer Answerer;
    int Ran = 0;
    RunGuarded([&Ran] { ++Ran; });
    QCOMPARE(Ran, 1);
    QVERIFY(Answerer.Seen.isEmpty());
  }

  void ConnectedHandlersRunInTheGuard() {
    TAnswerer Answerer;
    TReceiver Receiver;
    QTimer Sender;
    connect(&Sender, &QTimer::objectNameChanged, &Receiver, Handler(&Receiver, &TReceiver::Take));
    Sender.setObjectName(QStringLiteral("fine"));
    Sender.setObjectName(QStringLiteral("bad"));
    QCOMPARE(Receiver.Names, (QStringList{"fine", "bad"}));
    QCOMPARE(Answerer.Seen.size(), 1);
    QCOMPARE(Answerer.Seen[0].Text, QStringLiteral("Nelze: bad."));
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

QTEST_MAIN(TDialogsTest)
#include "DialogsTest.moc"
