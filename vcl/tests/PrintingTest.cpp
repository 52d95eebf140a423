#include "vcl/Printing.h"

#include "vcl/testing/FakePrinters.h"
#include "vcl/tests/ProbeForm.h"

#include <QTest>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
  // names: printing gives up on it, as on none. Should it wait for ever, the test's timeout
  // ends it.
  void SilentPrintServer() {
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
    const QString Failure = Listening ? FailureOf(FForm, SystemPrinters()) : QString();
    close(Server);
    unlink(Path.constData());
    QVERIFY(Listening);
    QCOMPARE(Failure, QStringLiteral("There is no default printer currently selected"));
    QVERIFY(!SystemPrinters().Spooling());
  }

  void Failures_data() {
    QTest::addColumn<QString>("Default");
    QTest::addColumn<bool>("Opens");
    QTest::addColumn<bool>("Takes");
    QTest::addColumn<QString>("Message");
    QTest::newRow("no default") << QString() << true << true
                                << "There is no default printer currently selected";
    QTest::newRow("cannot be opened") << "Fake" << false << true << "Printer selected is not valid";
    QTest::newRow("job refused when ended")
        << "Fake" << true << false << "Printer selected is not valid";
  }

  void Failures() {
    QFETCH(QString, Default);
    QFETCH(bool, Opens);
    QFETCH(bool, Takes);
    QFETCH(QString, Message);
    TFakePrinters Printers;
    Printers.Default = Default;
    Printers.Opens = Opens;
    Printers.Takes = Takes;
    const QImage Before = FForm.grab().toImage();

    QCOMPARE(FailureOf(FForm, Printers), Message);
    QVERIFY(Printers.EndedPages.empty());
    QVERIFY(!Printers.Spooling());
    QCOMPARE(FForm.grab().toImage(), Before);
  }

  void PressedAgainWhileSpooling() {
    TFakePrinters Printers;
    Printers.HoldSpooling = true;
    QCOMPARE(FailureOf(FForm, Printers), QString());
    const QImage FirstPage = Printers.EndedPages.at(0);

    QCOMPARE(FailureOf(FForm, Printers), QStringLiteral("Printing in progress"));
    QCOMPARE(Printers.BegunJobs, 1);
    QCOMPARE(Printers.EndedPages.size(), 1u);
    QCOMPARE(Printers.EndedPages.at(0), FirstPage);
    QVERIFY(Printers.Spooling());

    Printers.FinishSpooling();
    QCOMPARE(FailureOf(FForm, Printers), QString());
    QCOMPARE(Printers.EndedPages.size(), 2u);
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
    QCOMPARE(Printers.BegunOn, QStringLiteral("Fake"));
    QCOMPARE(Printers.EndedPages.size(), 1u);
    QVERIFY(!Printers.Spooling());

    const QImage Grab = FForm.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& Page = Printers.EndedPages.at(0);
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
