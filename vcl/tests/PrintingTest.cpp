#include "vcl/Printing.h"

#include "vcl/testing/FakePrinters.h"
#include "vcl/testing/WaitWatch.h"
#include "vcl/tests/ProbeForm.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <stdexcept>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// The message the print failed with, empty when it printed.
QString FailureOf(QWidget& Form, TPrinterSeam& Printers) {
  try {
    PrintFormClientArea(Form, Printers);
  } catch (const std::runtime_error& Failure) {
    return QString::fromUtf8(Failure.what());
  }
  return {};
}

} // namespace

class TPrintingTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    FForm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&FForm));
  }

  // Run without a print server, and again against one that has no queue.
  void NoDefaultPrinter() {
    const QImage Before = FForm.grab().toImage();
    QCOMPARE(FailureOf(FForm, SystemPrinters()),
             QStringLiteral("There is no default printer currently selected"));
    QCOMPARE(FForm.grab().toImage(), Before);
    QVERIFY(!SystemPrinters().Spooling());
  }

  // A print server that takes the connection and never answers, at the place CUPS_SERVER
  // names: printing gives up on it within its deadline and says so, the form painting and the
  // pointer busy meanwhile. Should it wait for ever, the test's timeout ends it.
  void SilentPrintServer() {
#ifdef _WIN32
    QSKIP("Windows' print service is its spooler, not a print server at a socket");
#else
    const QByteArray Path = qgetenv("CUPS_SERVER");
    sockaddr_un Address{};
    QVERIFY(Path.startsWith('/') && std::size_t(Path.size()) < sizeof Address.sun_path);
    Address.sun_family = AF_UNIX;
    std::memcpy(Address.sun_path, Path.constData(), std::size_t(Path.size()));
    const int Server = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(Server >= 0);
    unlink(Path.constData());
    // Listening but never accepting: a client's connection is made, its request never read.
    const bool Listening =
        bind(Server, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0 &&
        listen(Server, 8) == 0;
    QString Failure;
    qint64 Waited = 0;
    qint64 LongestWithoutPaint = 0;
    bool Busy = false;
    if (Listening) {
      const TWaitWatch Watch(FForm);
      Failure = FailureOf(FForm, SystemPrinters());
      Waited = Watch.Elapsed();
      LongestWithoutPaint = Watch.LongestWithoutPaint();
      Busy = Watch.BusyThroughout();
    }
    close(Server);
    unlink(Path.constData());
    QVERIFY(Listening);
    QCOMPARE(Failure, QStringLiteral("The print service is not responding"));
    QVERIFY(!SystemPrinters().Spooling());
    // About ten seconds, whatever the machine's load: the wait has an end.
    QVERIFY2(Waited < 15000, qPrintable(QString::number(Waited)));
    // The form was asked to repaint every 50 ms; a frozen one would not paint for the whole wait.
    QVERIFY2(LongestWithoutPaint < 3000, qPrintable(QString::number(LongestWithoutPaint)));
    QVERIFY(Busy);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
#endif
  }

  void Failures_data() {
    QTest::addColumn<TPrintOutcome>("Outcome");
    QTest::addColumn<QString>("Message");
    QTest::newRow("no default") << TPrintOutcome::NoDefaultPrinter
                                << "There is no default printer currently selected";
    QTest::newRow("not valid") << TPrintOutcome::PrinterNotValid << "Printer selected is not valid";
    QTest::newRow("not responding")
        << TPrintOutcome::NotResponding << "The print service is not responding";
  }

  void Failures() {
    QFETCH(TPrintOutcome, Outcome);
    QFETCH(QString, Message);
    TFakePrinters Printers;
    Printers.Outcome = Outcome;
    const QImage Before = FForm.grab().toImage();

    QCOMPARE(FailureOf(FForm, Printers), Message);
    QCOMPARE(Printers.Prints, 1);
    QVERIFY(Printers.PrintedPages.empty());
    QVERIFY(!Printers.Spooling());
    QCOMPARE(FForm.grab().toImage(), Before);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  // While a print waits: the busy pointer; keys and clicks reach no control, then or later;
  // printing again from within is refused and the first print goes on.
  void ModalWhilePrinting() {
    auto* Field = FForm.findChildren<QLineEdit*>().at(0);
    auto* Fail = FForm.findChildren<QRadioButton*>().at(1);
    const QString Text = Field->text();
    TFakePrinters Printers;
    QString Again;
    Qt::CursorShape Shape = Qt::ArrowCursor;
    Printers.WhilePrinting = [&] {
      const QCursor* Cursor = QGuiApplication::overrideCursor();
      Shape = Cursor ? Cursor->shape() : Qt::ArrowCursor;
      QTest::mouseClick(Fail, Qt::LeftButton);
      QTest::keyClicks(Field, QStringLiteral("xy"));
      QCoreApplication::processEvents();
      Again = FailureOf(FForm, Printers);
    };
    QCOMPARE(FailureOf(FForm, Printers), QString());
    QCOMPARE(Shape, Qt::WaitCursor);
    QCOMPARE(Again, QStringLiteral("Printing in progress"));
    QCOMPARE(Printers.Prints, 1);
    QCOMPARE(Printers.PrintedPages.size(), 1u);
    QCoreApplication::processEvents();
    QVERIFY(!Fail->isChecked());
    QCOMPARE(Field->text(), Text);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // Once the print has ended, the form takes input and prints again.
    Printers.WhilePrinting = nullptr;
    QTest::mouseClick(Fail, Qt::LeftButton);
    QVERIFY(Fail->isChecked());
    QCOMPARE(FailureOf(FForm, Printers), QString());
    QCOMPARE(Printers.PrintedPages.size(), 2u);
  }

  // The picture lands at the top-left of the printable area, each screen pixel becoming the
  // printer's dots per inch over the screen's on each axis, and nothing else is drawn.
  void PictureAtPrinterScale_data() {
    QTest::addColumn<int>("DpiX");
    QTest::addColumn<int>("DpiY");
    QTest::newRow("as the screen") << 96 << 96;
    QTest::newRow("300 dpi") << 300 << 300;
    QTest::newRow("600 x 300 dpi") << 600 << 300;
  }

  void PictureAtPrinterScale() {
    QFETCH(int, DpiX);
    QFETCH(int, DpiY);
    QVERIFY2(FForm.logicalDpiX() == 96 && FForm.logicalDpiY() == 96,
             "the offscreen screen is taken to have 96 dots per inch");
    TFakePrinters Printers;
    Printers.DpiX = DpiX;
    Printers.DpiY = DpiY;
    QCOMPARE(FailureOf(FForm, Printers), QString());
    QCOMPARE(Printers.PrintedPages.size(), 1u);
    QVERIFY(!Printers.Spooling());

    const QImage Grab = FForm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& Page = Printers.PrintedPages.at(0);
    // Each screen pixel is compared at the dot under its centre.
    for (int Y = 0; Y < Grab.height(); ++Y)
      for (int X = 0; X < Grab.width(); ++X)
        if (Page.pixel((2 * X + 1) * DpiX / 192, (2 * Y + 1) * DpiY / 192) != Grab.pixel(X, Y))
          QFAIL(qPrintable(QStringLiteral("screen pixel (%1, %2) differs").arg(X).arg(Y)));
    const QRect Picture(0, 0, 320 * DpiX / 96, 200 * DpiY / 96);
    for (int Y = 0; Y < Page.height(); ++Y)
      for (int X = 0; X < Page.width(); ++X)
        if (!Picture.contains(X, Y) && Page.pixel(X, Y) != QColor(Qt::white).rgb())
          QFAIL(qPrintable(QStringLiteral("page dot (%1, %2) is not blank").arg(X).arg(Y)));
  }

private:
  TProbeForm FForm;
};

QTEST_MAIN(TPrintingTest)
#include "PrintingTest.moc"
