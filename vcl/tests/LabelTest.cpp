// The label that is drawn embossed while disabled.

#include "vcl/Label.h"

#include <QTest>

namespace {

// Draws one label enabled, disabled and enabled again, and compares the boxes around the pixels of
// three exact colours. The text has one colour of its own, while shadow and highlight come from
// the window's palette, so each colour found tells what was painted. Antialiasing is off because
// blended edges would match none of them.
const QRgb Lime = qRgb(0, 255, 0);
const QRgb Highlight = qRgb(255, 255, 255);
const QRgb Shadow = qRgb(64, 64, 64);

// The bounding box of the pixels that are exactly Colour.
QRect Where(const QImage& Image, QRgb Colour) {
  // Starts null, and uniting with a null rectangle gives the other one, so a colour that is absent
  // yields a null box.
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) == Colour)
        Box |= QRect(X, Y, 1, 1);
  return Box;
}

} // namespace

class TLabelTest : public QObject {
  Q_OBJECT

private slots:
  void DisabledIsEmbossedAndEnabledHasItsColourBack() {
    QWidget Window;
    Window.resize(300, 40);
    QPalette Palette = Window.palette();
    Palette.setColor(QPalette::Window, QColor(128, 128, 128));
    Palette.setColor(QPalette::Light, QColor(Highlight));
    Palette.setColor(QPalette::Dark, QColor(Shadow));
    Window.setPalette(Palette);
    auto* Label = new TLabel(&Window);
    Label->setGeometry(9, 13, 250, 20); // room for the highlight beyond the text
    Label->setText(QStringLiteral("Zátěž v Ampérach"));
    // Copied after the window's palette is set, so the label keeps the shadow and highlight
    // colours and changes its text colour alone.
    QPalette Own = Label->palette();
    Own.setColor(QPalette::WindowText, QColor(Lime));
    Label->setPalette(Own);
    QFont Font = Label->font();
    Font.setBold(true);
    Font.setPixelSize(13);
    Font.setStyleStrategy(QFont::NoAntialias);
    Label->setFont(Font);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));

    const QRect Enabled = Where(Label->grab().toImage(), Lime);
    // Makes sure there is text, as two null boxes would also compare equal below.
    QVERIFY(Enabled.width() > 50);
    QVERIFY(Where(Label->grab().toImage(), Shadow).isNull());

    Label->setEnabled(false);
    const QImage Disabled = Label->grab().toImage();
    QVERIFY(Where(Disabled, Lime).isNull());
    const QRect Dark = Where(Disabled, Shadow);
    const QRect Light = Where(Disabled, Highlight);
    QCOMPARE(Dark, Enabled);
    // Shadow and highlight overlap, so the corner is compared that the shadow cannot cover: text
    // ending at (140, 16) has its highlight end at (141, 17).
    QCOMPARE(Light.bottomRight(), Dark.bottomRight() + QPoint(1, 1));

    Label->setEnabled(true);
    const QImage Again = Label->grab().toImage();
    QCOMPARE(Where(Again, Lime), Enabled);
    QVERIFY(Where(Again, Shadow).isNull());
    QVERIFY(Where(Again, Highlight).isNull());
  }
};

QTEST_MAIN(TLabelTest)
#include "LabelTest.moc"
