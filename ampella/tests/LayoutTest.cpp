// Ampella's window as it is laid out: every control by its designer name with its place,
// caption, font, colours and pointer; the window's title, size, border and icon.

#include "ampella/tests/Fixture.h"
#include "vcl/Fonts.h"
#include "vcl/testing/CaptionFit.h"

#include <QGroupBox>

namespace {

// Tries the Qt classes in turn, because captions sit behind different getters. Check boxes and
// push buttons both answer as QAbstractButton. A control of none of these classes, such as the
// plain frame Bevel1, gets a null QString, which Qt compares equal to the empty caption in its
// row.
QString CaptionOf(const QWidget* Control) {
  if (const auto* Button = qobject_cast<const QAbstractButton*>(Control))
    return Button->text();
  if (const auto* Group = qobject_cast<const QGroupBox*>(Control))
    return Group->title();
  if (const auto* Label = qobject_cast<const QLabel*>(Control))
    return Label->text();
  if (const auto* Edit = qobject_cast<const QLineEdit*>(Control))
    return Edit->text();
  return {};
}

} // namespace

class TLayoutTest : public TAmpellaTest {
  Q_OBJECT

private slots:
  void Controls_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Parent");
    QTest::addColumn<QRect>("Place");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QString>("Family");
    QTest::addColumn<int>("Height");
    QTest::addColumn<bool>("Bold");
    QTest::addColumn<Qt::CursorShape>("Pointer");
    const QString Sans = QStringLiteral("MS Sans Serif");
    const QString Client = QStringLiteral("centralwidget");
    auto Row = [](const QString& Name, const QString& Parent, QRect Place, const QString& Caption,
                  const QString& Family, int Height, bool Bold, Qt::CursorShape Pointer) {
      QTest::newRow(qPrintable(Name))
          << Name << Parent << Place << Caption << Family << Height << Bold << Pointer;
    };
    Row(QStringLiteral("Label1"), Client, {9, 13, 125, 16}, QStringLiteral("Zátěž v Ampérach"),
        Sans, 13, true, Qt::ForbiddenCursor);
    Row(QStringLiteral("Bevel1"), Client, {136, 0, 177, 47}, QStringLiteral(""), Sans, 11, false,
        Qt::ForbiddenCursor);
    Row(QStringLiteral("Edit1"), Client, {144, 5, 161, 34}, QStringLiteral(""),
        QStringLiteral("DigtalFont"), 27, true, Qt::ForbiddenCursor);
    Row(QStringLiteral("GroupBox1"), Client, {8, 48, 145, 193}, QStringLiteral("Šířka v mm"), Sans,
        11, false, Qt::ForbiddenCursor);
    Row(QStringLiteral("GroupBox2"), Client, {160, 48, 65, 113}, QStringLiteral("Tl Cu v µm"), Sans,
        11, false, Qt::ForbiddenCursor);
    Row(QStringLiteral("GroupBox3"), Client, {232, 48, 77, 113}, QStringLiteral("Oteplení v °C"),
        Sans, 11, false, Qt::ForbiddenCursor);
    const QStringList Widths{
        QStringLiteral("0.1mm"), QStringLiteral("0.2mm"), QStringLiteral("0.3mm"),
        QStringLiteral("0.4mm"), QStringLiteral("0.5mm"), QStringLiteral("0.6mm"),
        QStringLiteral("0.8mm"), QStringLiteral("1mm"),   QStringLiteral("1.2mm"),
        QStringLiteral("1.5mm"), QStringLiteral("2mm"),   QStringLiteral("2.5mm"),
        QStringLiteral("3mm"),   QStringLiteral("3.5mm"), QStringLiteral("4mm"),
        QStringLiteral("5mm"),   QStringLiteral("6mm"),   QStringLiteral("7mm"),
        QStringLiteral("8mm"),   QStringLiteral("10mm")};
    for (int Index = 0; Index < 20; ++Index)
      Row(QStringLiteral("CheckBox%1").arg(Index + 1), QStringLiteral("GroupBox1"),
          {Index < 10 ? 8 : 72, 24 + 16 * (Index % 10), 50, 17}, Widths[Index], Sans, 11, false,
          Qt::ArrowCursor);
    const QStringList Thicknesses{QStringLiteral("18µm"), QStringLiteral("35µm"),
                                  QStringLiteral("70µm"), QStringLiteral("100µm")};
    for (int Index = 0; Index < 4; ++Index)
      Row(QStringLiteral("CheckBox%1").arg(Index + 21), QStringLiteral("GroupBox2"),
          {8, 24 + 16 * Index, 50, 17}, Thicknesses[Index], Sans, 11, false, Qt::ArrowCursor);
    const QStringList Rises{QStringLiteral("10 °C"), QStringLiteral("30 °C"),
                            QStringLiteral("45 °C"), QStringLiteral("75 °C"),
                            QStringLiteral("100 °C")};
    for (int Index = 0; Index < 5; ++Index)
      Row(QStringLiteral("CheckBox%1").arg(Index + 25), QStringLiteral("GroupBox3"),
          {8, 24 + 16 * Index, 50, 17}, Rises[Index], Sans, 11, false, Qt::ArrowCursor);
    Row(QStringLiteral("BitBtn1"), Client, {232, 176, 78, 65}, QStringLiteral("OK"), Sans, 16, true,
        Qt::PointingHandCursor);
    Row(QStringLiteral("BitBtn3"), Client, {160, 176, 65, 25}, QStringLiteral("&Zruš"), Sans, 11,
        true, Qt::PointingHandCursor);
    Row(QStringLiteral("BitBtn2"), Client, {160, 216, 65, 25}, QStringLiteral("&Konec"), Sans, 11,
        true, Qt::PointingHandCursor);
  }
  void Controls() {
    QFETCH(QString, Name);
    QFETCH(QString, Parent);
    QFETCH(QRect, Place);
    QFETCH(QString, Caption);
    QFETCH(QString, Family);
    QFETCH(int, Height);
    QFETCH(bool, Bold);
    QFETCH(Qt::CursorShape, Pointer);
    const QWidget* Control = FWindow->Control(Name);
    QCOMPARE(Control->parentWidget()->objectName(), Parent);
    QCOMPARE(Control->geometry(), Place);
    QCOMPARE(CaptionOf(Control), Caption);
#ifdef _WIN32
    // "MS Sans Serif" is drawn through its scalable twin there, at the heights of its strikes.
    QCOMPARE(Control->font().family(), Family == QStringLiteral("MS Sans Serif")
                                           ? QStringLiteral("Microsoft Sans Serif")
                                           : Family);
#else
    // The face the layer names in place of the family the layout names.
    QWidget Named;
    QFont Font(Family);
    Font.setBold(Bold);
    Named.setFont(Font);
    TStandIns().Name(&Named);
    QCOMPARE(Control->font().family(), Named.font().family());
#endif
    QCOMPARE(Control->font().pixelSize(), Height);
    QCOMPARE(Control->font().bold(), Bold);
    QCOMPARE(Control->cursor().shape(), Pointer);
  }

  // The values are red, green, blue, so 0x800000 is dark red and 0x00FFFF cyan. QColor(QRgb)
  // ignores the alpha byte and makes the colour opaque, so leaving it zero does no harm.
  void Colours_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QPalette::ColorRole>("Role");
    QTest::addColumn<QColor>("Colour");
    QTest::newRow("window background") << "Form1" << QPalette::Window << QColor(QRgb(0x808080));
    QTest::newRow("heading") << "Label1" << QPalette::WindowText << QColor(QRgb(0x00FF00));
    QTest::newRow("display text") << "Edit1" << QPalette::Text << QColor(QRgb(0x00FF00));
    QTest::newRow("display background") << "Edit1" << QPalette::Base << QColor(QRgb(0x000000));
    // Samples one check box from each group: the first width, the last thickness and the last
    // rise. Each name gives two rows, and the suffix keeps their tags apart.
    for (const char* Name :
         {"GroupBox1", "GroupBox2", "GroupBox3", "CheckBox1", "CheckBox24", "CheckBox29"}) {
      QTest::newRow(Name) << Name << QPalette::WindowText << QColor(QRgb(0x00FFFF));
      QTest::newRow(qPrintable(QStringLiteral("%1 background").arg(QLatin1String(Name))))
          << Name << QPalette::Window << QColor(QRgb(0x808080));
    }
    for (const char* Name : {"BitBtn1", "BitBtn2", "BitBtn3"})
      QTest::newRow(Name) << Name << QPalette::ButtonText << QColor(QRgb(0x800000));
  }
  void Colours() {
    QFETCH(QString, Name);
    QFETCH(QPalette::ColorRole, Role);
    QFETCH(QColor, Colour);
    // Form1 is the window itself, so it is taken directly instead of being looked up among the
    // controls.
    const QWidget* Control =
        Name == QLatin1String("Form1") ? &FWindow->Form : FWindow->Control(Name);
    QCOMPARE(Control->palette().color(QPalette::Active, Role), Colour);
    // Qt uses the inactive colours while another window has the focus; a colour set for the active
    // state alone would change then.
    QCOMPARE(Control->palette().color(QPalette::Inactive, Role), Colour);
  }

  // With the faces resolved here, every caption and every current the display can show.
  void EveryCaptionFitsItsControl() {
    QStringList Faults = CaptionsThatDoNotFit(FWindow->Form);
    for (int Width = 0; Width < WidthStepCount; ++Width)
      for (int Thickness = 0; Thickness < ThicknessStepCount; ++Thickness)
        for (int Rise = 0; Rise < RiseStepCount; ++Rise) {
          for (const int Number : {1 + Width, 21 + Thickness, 25 + Rise})
            FWindow->Click(FWindow->CheckBox(Number));
          FWindow->Click(FWindow->Ok());
          QCOMPARE(FWindow->Display()->text(),
                   QString::fromLatin1(TCurrentTable::Entry(Width, Thickness, Rise)));
          Faults << CaptionsThatDoNotFit(FWindow->Form);
          FWindow->Click(FWindow->Clear());
        }
    Faults.removeDuplicates();
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));
  }

  // Each button's picture, centred with its caption, inside its button with a pixel to spare.
  void EveryPictureKeepsAMarginInItsButton() {
    for (const TBitBtn* Button : {FWindow->Ok(), FWindow->End(), FWindow->Clear()})
      QVERIFY(!Button->GlyphStrip().IsEmpty());
    const QStringList Faults = PicturesWithoutMargins(FWindow->Form);
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));
  }

  void TheButtonsAreOfTheirKinds() {
    QCOMPARE(FWindow->Ok()->Kind(), TBitBtn::bkOK);
    QVERIFY(FWindow->Ok()->isDefault());
    QCOMPARE(FWindow->End()->Kind(), TBitBtn::bkClose);
    QCOMPARE(FWindow->Clear()->Kind(), TBitBtn::bkRetry);
    for (const TBitBtn* Button : {FWindow->Ok(), FWindow->End(), FWindow->Clear()})
      QVERIFY(!Button->Glyph().isNull());
    QVERIFY(FWindow->Ok()->Glyph() != FWindow->End()->Glyph());
    QVERIFY(FWindow->End()->Glyph() != FWindow->Clear()->Glyph());
  }

  void TheBevelIsARaisedBox() {
    const auto* Bevel = FWindow->Control<QFrame>(QStringLiteral("Bevel1"));
    QCOMPARE(Bevel->frameShadow(), QFrame::Raised);
    QCOMPARE(Bevel->lineWidth(), 1);
    // The exact shape is left open, but NoFrame would draw nothing, whatever the shadow and line
    // width say.
    QVERIFY(Bevel->frameShape() != QFrame::NoFrame);
  }

  void TheWindow() {
    QCOMPARE(FWindow->Form.windowTitle(), QStringLiteral("Proudová zátěž"));
    QCOMPARE(FWindow->Form.ClientArea()->size(), QSize(316, 249));
    // Equal to the client area, so no menu or status bar takes room from the controls.
    QCOMPARE(FWindow->Form.size(), QSize(316, 249));
    // Equal limits keep the user from resizing the window.
    QCOMPARE(FWindow->Form.minimumSize(), FWindow->Form.maximumSize());
    const Qt::WindowFlags Flags = FWindow->Form.windowFlags();
    QVERIFY(Flags & Qt::WindowCloseButtonHint);
    // The mask is non-zero if either button is present, so both must be missing.
    QVERIFY(!(Flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(FWindow->Display()->isReadOnly());
    // Tests the Tab bit alone: these controls must be skipped by the Tab key, whatever else their
    // focus policy allows.
    for (const char* Name : {"Label1", "GroupBox1", "GroupBox2", "GroupBox3", "Bevel1"})
      QVERIFY(!(FWindow->Control(QLatin1String(Name))->focusPolicy() & Qt::TabFocus));
  }

  void TheIconIsAYellowPeaceSignAtThreeSizes() {
    const QIcon Icon = FWindow->Form.windowIcon();
    for (const int Size : {16, 32, 48}) {
      // QIcon can scale a larger picture down, so the right pixmap size alone would not prove that
      // the icon has its own 16 and 32 pixel pictures.
      QVERIFY(Icon.availableSizes().contains(QSize(Size, Size)));
      const QImage Picture = Icon.pixmap(Size).toImage();
      QCOMPARE(Picture.size(), QSize(Size, Size));
      // The top of the ring and the centre where the strokes meet are yellow.
      for (const QPoint At : {QPoint(Size / 2, Size * 8 / 48), QPoint(Size / 2, Size / 2)}) {
        const QColor Colour = Picture.pixelColor(At);
        // Bounds instead of one exact colour leave room for shading: strong red and green with
        // little blue is yellow.
        QVERIFY2(Colour.red() > 200 && Colour.green() > 170 && Colour.blue() < 90,
                 qPrintable(Colour.name()));
      }
    }
  }
};

QTEST_MAIN(TLayoutTest)
#include "LayoutTest.moc"
