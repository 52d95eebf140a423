#include "cuprilo/tests/Fixture.h"
#include "vcl/Printing.h"
#include "vcl/RadioButton.h"
#include "vcl/testing/FakePrinters.h"

#include <QPainter>
#include <QTimer>
#include <array>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// What a user sees of the window: the fields and the result, the verdict, the buttons'
// pictures and the whole client area as it is painted.
struct TLook {
  QStringList Texts;
  QList<bool> Verdict;
  QList<QImage> Pictures;
  QImage ClientArea;
};

TLook LookOf(const TForm1& Form) {
  TLook Look;
  for (const char* Name : {"Edit5", "Edit6", "Edit1", "Edit2", "Edit3", "Edit4"})
    Look.Texts << Control<QLineEdit>(Form, Name)->text();
  for (const char* Name : {"RadioButton1", "RadioButton2"})
    Look.Verdict << Control<TRadioButton>(Form, Name)->isChecked();
  for (const char* Name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
    Look.Pictures << Control<TBitBtn>(Form, Name)->Glyph();
  Look.ClientArea = Form.ClientArea()->grab().toImage();
  return Look;
}

// The libraries that printing needs. On Windows the spooler's winspool.drv is not among them:
// Qt's platform plugin imports comdlg32.dll, which loads it with itself.
#ifdef _WIN32
constexpr std::array PrintingLibraries{"libvcl_system_printers.dll"};
#else
constexpr std::array PrintingLibraries{"libcups.so", "libvcl_system_printers.so"};
#endif

// Which of them are loaded into this process now.
QStringList PrintingLibrariesMapped() {
  QStringList Found;
#ifdef _WIN32
  for (const char* Name : PrintingLibraries)
    if (GetModuleHandleA(Name))
      Found << QLatin1String(Name);
#else
  QFile Maps(QStringLiteral("/proc/self/maps"));
  if (!Maps.open(QIODevice::ReadOnly))
    qFatal("cannot read /proc/self/maps");
  const QString Mapped = QString::fromUtf8(Maps.readAll());
  for (const char* Name : PrintingLibraries)
    if (Mapped.contains(QLatin1String(Name)))
      Found << QLatin1String(Name);
#endif
  return Found;
}

} // namespace

class TPrintTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TCuprilo> FWindow;
  std::unique_ptr<TFakePrinters> FPrinters;

  // A print server of the test's own, for the window to print on from now on.
  TFakePrinters& FakePrinters() {
    FPrinters = std::make_unique<TFakePrinters>();
    FWindow->Form.SetPrinters(*FPrinters);
    return *FPrinters;
  }

  TBitBtn* PrintButton() const { return Control<TBitBtn>(FWindow->Form, "BitBtn2"); }

  // "Tísk" as a user presses it: "mouse", "Alt+T", or "T" while the focus is on a button.
  void PressPrint(const QString& How) const {
    if (How == QStringLiteral("mouse"))
      QTest::mouseClick(PrintButton(), Qt::LeftButton);
    else
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_T,
                      How == QStringLiteral("Alt+T") ? Qt::AltModifier : Qt::NoModifier);
  }

  // As a window manager does once the error box has closed; the offscreen platform has none.
  bool Reactivate() const {
    FWindow->Form.activateWindow();
    return QTest::qWaitForWindowActive(&FWindow->Form);
  }

private slots:
  void init() {
    FWindow = std::make_unique<TCuprilo>();
    // The date label would change at the first tick, whatever printing does.
    Control<QTimer>(FWindow->Form, "Timer1")->stop();
    QVERIFY(FWindow->Show());
    Evaluate(FWindow->Form, QStringLiteral("x"), QStringLiteral("35"), QStringLiteral("100"),
             QStringLiteral("1"), QStringLiteral("49.1"));
    QCOMPARE(Control<QLineEdit>(FWindow->Form, "Edit4")->text(), QStringLiteral("42.05"));
    QVERIFY(Control<TRadioButton>(FWindow->Form, "RadioButton1")->isChecked());
    // A press moves the focus to the button and leaves its release picture on it. A right click
    // does both without pressing it, so that afterwards only printing could change the window.
    QTest::mouseClick(PrintButton(), Qt::RightButton);
    QCOMPARE(QApplication::focusWidget(), PrintButton());
    QVERIFY(FWindow->Dialogs.Records.empty());
  }
  void cleanup() {
    FWindow.reset();
    FPrinters.reset();
  }

  // The window starts without them; the first print loads them. First of the tests here, since
  // what is loaded stays.
  void PrintingLibrariesLoadAtTheFirstPrint() {
    QCOMPARE(PrintingLibrariesMapped(), QStringList());
    PressPrint(QStringLiteral("mouse"));
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({QStringLiteral("There is no default printer currently selected.")}));
    QStringList All;
    for (const char* Name : PrintingLibraries)
      All << QLatin1String(Name);
    QCOMPARE(PrintingLibrariesMapped(), All);
  }

  // Run without a print server, and again against one that has no queue.
  void NoDefaultPrinter_data() {
    QTest::addColumn<QString>("How");
    for (const char* How : {"mouse", "Alt+T", "T"})
      QTest::newRow(How) << How;
  }
  void NoDefaultPrinter() {
    QFETCH(QString, How);
    const TLook Before = LookOf(FWindow->Form);

    PressPrint(How);
    QCOMPARE(FWindow->Dialogs.Texts(),
             QStringList({QStringLiteral("There is no default printer currently selected.")}));
    QCOMPARE(FWindow->Dialogs.Records[0].Type, TMsgDlgType::mtError);
    QVERIFY(!SystemPrinters().Spooling());

    QVERIFY(Reactivate());
    const TLook After = LookOf(FWindow->Form);
    QCOMPARE(After.Texts, Before.Texts);
    QCOMPARE(After.Verdict, Before.Verdict);
    QCOMPARE(After.Pictures, Before.Pictures);
    QCOMPARE(After.ClientArea, Before.ClientArea);
  }

  // The page holds the client area as it is after the click, at the top-left corner; at the
  // screen's resolution pixel for pixel, with nothing else on the page.
  void PrintsTheClientAreaAsShown() {
    TFakePrinters& Printers = FakePrinters();
    Printers.DpiX = Printers.DpiY = FWindow->Form.logicalDpiX();
    PressPrint(QStringLiteral("mouse"));
    QVERIFY(FWindow->Dialogs.Records.empty());
    QCOMPARE(Printers.PrintedPages.size(), 1u);

    const QImage& Page = Printers.PrintedPages[0];
    QImage Expected(Page.size(), QImage::Format_RGB32);
    Expected.fill(Qt::white);
    QPainter(&Expected).drawImage(0, 0, FWindow->Form.ClientArea()->grab().toImage());
    QCOMPARE(Page, Expected);
  }

  // While the print waits, the window is busy and takes no input: "Tísk" pressed again, by
  // mouse or key, "Nový" and "Close" do nothing, then or later. Pressed from within, "Tísk" gets
  // the error box and the first print goes on.
  void PressedAgainWhilePrinting() {
    TFakePrinters& Printers = FakePrinters();
    const TLook Before = LookOf(FWindow->Form);
    Qt::CursorShape Shape = Qt::ArrowCursor;
    Printers.WhilePrinting = [&] {
      const QCursor* Cursor = QGuiApplication::overrideCursor();
      Shape = Cursor ? Cursor->shape() : Qt::ArrowCursor;
      PressPrint(QStringLiteral("mouse"));
      PressPrint(QStringLiteral("Alt+T"));
      QTest::mouseClick(Control<TBitBtn>(FWindow->Form, "BitBtn4"), Qt::LeftButton);
      QTest::mouseClick(Control<TBitBtn>(FWindow->Form, "BitBtn3"), Qt::LeftButton);
      QCoreApplication::processEvents();
      QCOMPARE(Printers.Prints, 1);
      QVERIFY(FWindow->Dialogs.Records.empty());
      PrintButton()->click();
    };
    PressPrint(QStringLiteral("mouse"));
    QCOMPARE(Shape, Qt::WaitCursor);
    QCOMPARE(FWindow->Dialogs.Texts(), QStringList({QStringLiteral("Printing in progress.")}));
    QCOMPARE(Printers.Prints, 1);
    QCOMPARE(Printers.PrintedPages.size(), 1u);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    QCoreApplication::processEvents();
    QCOMPARE(Printers.Prints, 1);
    QVERIFY(FWindow->Form.isVisible());
    const TLook After = LookOf(FWindow->Form);
    QCOMPARE(After.Texts, Before.Texts);
    QCOMPARE(After.Verdict, Before.Verdict);

    Printers.WhilePrinting = nullptr;
    QVERIFY(Reactivate());
    PressPrint(QStringLiteral("Alt+T"));
    QCOMPARE(FWindow->Dialogs.Records.size(), 1u);
    QCOMPARE(Printers.PrintedPages.size(), 2u);
  }
};

QTEST_MAIN(TPrintTest)
#include "PrintTest.moc"
