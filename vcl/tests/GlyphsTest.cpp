// Glyph strips, their transparent colour, and the bitmap button that draws them.

#include "vcl/BitBtn.h"
#include "vcl/GlyphStrip.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <optional>

namespace {

// Tests glyph strips and the button that draws them by looking for pixels of exact colours. The
// helpers paint pictures in FrameColours with a magenta bottom-left pixel, and others count or
// locate those colours in a frame or in a grab of a button. This works because the colours differ
// from one another and captions are drawn without antialiasing. Strips are tested through the
// frames they return, buttons by setting them up, showing them, waiting until they are exposed and
// then grabbing or rendering them.
const QRgb Magenta = qRgb(255, 0, 255);
// The index is the number of the frame, so a strip can have at most four frames, and the colour
// found tells which frame was drawn.
const QList<QRgb> FrameColours{qRgb(0, 160, 0), qRgb(0, 0, 200), qRgb(200, 0, 0),
                               qRgb(0, 200, 200)};

// Count frames of Size x Size, each filled with its colour of FrameColours, with the
// bottom-left pixel of the strip (the transparent colour) magenta.
QImage Strip(int Count, int Size = 16) {
  QImage Image(Count * Size, Size, QImage::Format_RGB32);
  // The painter is a temporary that ends with its statement, so it is gone before the image is
  // changed directly below.
  for (int Frame = 0; Frame < Count; ++Frame)
    QPainter(&Image).fillRect(Frame * Size, 0, Size, Size, QColor(FrameColours[Frame]));
  // Set after the fill, which would cover it. It lies in the first frame, which keeps 255 of its
  // 256 pixels at the default size.
  Image.setPixel(0, Size - 1, Magenta);
  return Image;
}

// How many pixels are exactly Colour (alpha included).
int CountPixels(const QImage& Image, QRgb Colour) {
  // qRgb() sets alpha to 255, so transparent and half-transparent pixels do not match such a
  // colour.
  int Count = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      Count += Image.pixel(X, Y) == Colour;
  return Count;
}

// Not among FrameColours, so caption and picture can be told apart in one grab.
const QRgb Maroon = qRgb(128, 0, 0);

// A shown button with a maroon caption drawn without antialiasing, so its pixels are exact.
void Prepare(TBitBtn& Button, const QString& Caption) {
  Button.resize(90, 30);
  QPalette Palette = Button.palette();
  // Without a colour group this sets the colour for the active, inactive and disabled states
  // alike.
  Palette.setColor(QPalette::ButtonText, QColor(Maroon));
  Button.setPalette(Palette);
  QFont Font = Button.font();
  Font.setStyleStrategy(QFont::NoAntialias);
  Button.setFont(Font);
  Button.setText(Caption);
}

// The horizontal extent of the pixels of one colour, as (first, last) column; (-1, -1) if none.
QPair<int, int> Columns(const QImage& Image, QRgb Colour) {
  int First = -1, Last = -1;
  // Columns are the outer loop, so hits come from left to right: the first one sets First and each
  // later one moves Last on.
  for (int X = 0; X < Image.width(); ++X)
    for (int Y = 0; Y < Image.height(); ++Y)
      if (Image.pixel(X, Y) == Colour) {
        if (First < 0)
          First = X;
        Last = X;
      }
  return {First, Last};
}

// One picture of 1-pixel squares in the four frame colours, no two neighbours alike, so that any
// smoothing shows as colours of its own; magenta bottom-left.
QImage Checkered(int Size = 16) {
  QImage Image(Size, Size, QImage::Format_RGB32);
  // A step right adds 1 to the index and a step down adds 2, so neighbours differ: (0, 0), (1, 0),
  // (0, 1) and (1, 1) get colours 0, 1, 2 and 3.
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X)
      Image.setPixel(X, Y, FrameColours[(X + 2 * Y) % 4]);
  Image.setPixel(0, Size - 1, Magenta);
  return Image;
}

// Where Picture lies in Shot pixel for pixel, its transparent bottom-left pixel aside.
std::optional<QPoint> Find(const QImage& Shot, const QImage& Picture) {
  // Magenta pixels are skipped because the button's background shows through there. The caller
  // keeps the whole picture inside Shot.
  const auto Matches = [&](int Left, int Top) {
    for (int Y = 0; Y < Picture.height(); ++Y)
      for (int X = 0; X < Picture.width(); ++X)
        if (Picture.pixel(X, Y) != Magenta && Shot.pixel(Left + X, Top + Y) != Picture.pixel(X, Y))
          return false;
    return true;
  };
  // The <= lets the picture touch the right and bottom edges. A picture larger than Shot gives no
  // round of the loop and so no place.
  for (int Top = 0; Top + Picture.height() <= Shot.height(); ++Top)
    for (int Left = 0; Left + Picture.width() <= Shot.width(); ++Left)
      if (Matches(Left, Top))
        return QPoint(Left, Top);
  return std::nullopt;
}

} // namespace

class TGlyphsTest : public QObject {
  Q_OBJECT

private slots:
  void AssignCountsTheImages_data() {
    QTest::addColumn<QSize>("Size");
    QTest::addColumn<int>("Before");
    QTest::addColumn<int>("After");
    // The count becomes width / height when that is whole: 64 / 16 = 4. Five is above the limit
    // and gives 1, while 20 x 16 and 16 x 20 do not divide and leave the count alone. Before
    // differs from After wherever the count has to change.
    QTest::newRow("four") << QSize(64, 16) << 1 << 4;
    QTest::newRow("two") << QSize(32, 16) << 1 << 2;
    QTest::newRow("one") << QSize(16, 16) << 3 << 1;
    QTest::newRow("five is too many") << QSize(80, 16) << 2 << 1;
    QTest::newRow("not a whole multiple") << QSize(20, 16) << 3 << 3;
    QTest::newRow("taller than wide") << QSize(16, 20) << 2 << 2;
  }
  void AssignCountsTheImages() {
    QFETCH(QSize, Size);
    QFETCH(int, Before);
    QFETCH(int, After);
    TGlyphStrip Glyph;
    Glyph.SetNumGlyphs(Before);
    QImage Bitmap(Size, QImage::Format_RGB32);
    Bitmap.fill(Qt::white);
    Glyph.Assign(Bitmap);
    QCOMPARE(Glyph.NumGlyphs(), After);
    // The bitmap is kept at its full size even where no count could be derived from it.
    QCOMPARE(Glyph.Image().size(), Size);
  }

  void AnEmptyBitmapLeavesNoPictureAndTheCount() {
    TGlyphStrip Glyph;
    Glyph.Assign(Strip(2));
    // Drops the picture but not the count of 2 that the first bitmap brought.
    Glyph.Assign(QImage());
    QVERIFY(Glyph.IsEmpty());
    QCOMPARE(Glyph.NumGlyphs(), 2);
    QVERIFY(Glyph.Frame(TGlyphState::Normal, QPalette()).isNull());
  }

  void NumGlyphsStaysWithinOneToFour() {
    TGlyphStrip Glyph;
    // Out-of-range counts are moved to the nearer limit: 0 becomes 1 and 9 becomes 4.
    Glyph.SetNumGlyphs(0);
    QCOMPARE(Glyph.NumGlyphs(), 1);
    Glyph.SetNumGlyphs(9);
    QCOMPARE(Glyph.NumGlyphs(), 4);
  }

  void TheBottomLeftPixelsColourIsTransparent() {
    QImage Bitmap = Strip(1);
    Bitmap.setPixel(0, 0, qRgb(1, 2, 3)); // the top-left corner's colour does not count
    // Differs from magenta in blue alone, so a pixel has to match the whole colour to be
    // transparent.
    Bitmap.setPixel(15, 0, qRgb(255, 0, 0));
    Bitmap.setPixel(5, 5, Magenta); // the transparent colour elsewhere in the picture
    TGlyphStrip Glyph;
    Glyph.Assign(Bitmap);
    QCOMPARE(Glyph.TransparentColor(), Magenta);
    const QImage Frame = Glyph.Frame(TGlyphState::Normal, QPalette());
    QCOMPARE(qAlpha(Frame.pixel(0, 15)), 0);
    QCOMPARE(qAlpha(Frame.pixel(5, 5)), 0);
    QCOMPARE(Frame.pixel(0, 0), qRgb(1, 2, 3));
    QCOMPARE(Frame.pixel(15, 0), qRgb(255, 0, 0));
    // The four that are missing are (0, 15) and (5, 5), both transparent, and the two corners
    // painted at the top.
    QCOMPARE(CountPixels(Frame, FrameColours[0]), 16 * 16 - 4);
  }

  void EachStateHasItsImage_data() {
    QTest::addColumn<int>("Count");
    QTest::addColumn<TGlyphState>("State");
    QTest::addColumn<int>("Shown");
    // The images stand in the order normal, disabled, pressed, latched. A state whose image the
    // strip lacks shows the first: latched is index 3, which a strip of three does not have.
    QTest::newRow("4: normal") << 4 << TGlyphState::Normal << 0;
    QTest::newRow("4: disabled") << 4 << TGlyphState::Disabled << 1;
    QTest::newRow("4: pressed") << 4 << TGlyphState::Pressed << 2;
    QTest::newRow("4: latched") << 4 << TGlyphState::Latched << 3;
    QTest::newRow("2: disabled") << 2 << TGlyphState::Disabled << 1;
    QTest::newRow("2: pressed shows normal") << 2 << TGlyphState::Pressed << 0;
    QTest::newRow("3: latched shows normal") << 3 << TGlyphState::Latched << 0;
  }
  void EachStateHasItsImage() {
    QFETCH(int, Count);
    QFETCH(TGlyphState, State);
    QFETCH(int, Shown);
    TGlyphStrip Glyph;
    Glyph.Assign(Strip(Count));
    const QImage Frame = Glyph.Frame(State, QPalette());
    QCOMPARE(Frame.size(), QSize(16, 16));
    // The middle of the frame, away from the transparent corner.
    QCOMPARE(Frame.pixel(8, 8), FrameColours[Shown]);
  }

  void ADisabledPictureWithoutItsImageIsEmbossed() {
    QPalette Palette;
    // The embossing takes its colours from the palette, so both are fixed here to be compared
    // exactly.
    Palette.setColor(QPalette::Light, Qt::white);
    Palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    QImage Bitmap(16, 16, QImage::Format_RGB32);
    Bitmap.fill(Magenta);
    // The square covers 4 to 9 in both directions. Its shadow stays there and the highlight covers
    // 5 to 10, so (10, 10) can only be highlight and (3, 3) is neither.
    QPainter(&Bitmap).fillRect(4, 4, 6, 6, QColor(FrameColours[0]));
    TGlyphStrip Glyph;
    Glyph.Assign(Bitmap);
    const QImage Frame = Glyph.Frame(TGlyphState::Disabled, Palette);
    QCOMPARE(CountPixels(Frame, FrameColours[0]), 0);
    QCOMPARE(Frame.pixel(4, 4), qRgb(128, 128, 128));
    QCOMPARE(Frame.pixel(10, 10), qRgb(255, 255, 255)); // the highlight, one right and down
    QCOMPARE(qAlpha(Frame.pixel(3, 3)), 0);
  }

  // A part of a frame, as a button cuts the part of a large picture it shows, is that part of
  // the whole frame, embossed ones included.
  void PartOfAFrameIsThatPartOfTheWholeFrame_data() {
    QTest::addColumn<int>("Count");
    QTest::addColumn<TGlyphState>("State");
    QTest::addColumn<QRect>("Part");
    QTest::newRow("inside") << 2 << TGlyphState::Normal << QRect(3, 4, 5, 6);
    QTest::newRow("a later image") << 4 << TGlyphState::Latched << QRect(9, 0, 7, 16);
    // With embossing, a pixel at the edge of a part can be the highlight of a pixel outside it:
    // (5, 6) in the next row depends on (4, 5).
    QTest::newRow("embossed, at the corner") << 1 << TGlyphState::Disabled << QRect(0, 0, 7, 5);
    QTest::newRow("embossed, inside") << 1 << TGlyphState::Disabled << QRect(5, 6, 6, 7);
    QTest::newRow("beyond the frame") << 2 << TGlyphState::Normal << QRect(10, 12, 20, 20);
  }
  void PartOfAFrameIsThatPartOfTheWholeFrame() {
    QFETCH(int, Count);
    QFETCH(TGlyphState, State);
    QFETCH(QRect, Part);
    QPalette Palette;
    Palette.setColor(QPalette::Light, Qt::white);
    Palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    // Every pixel its own colour, every third one the transparent colour.
    QImage Bitmap(Count * 16, 16, QImage::Format_RGB32);
    // With four frames X reaches 63 and Y 15, so 4 * X and 8 * Y stay at 252 and 120, within a
    // byte. The blue of 100 keeps these colours apart from magenta.
    for (int Y = 0; Y < 16; ++Y)
      for (int X = 0; X < Bitmap.width(); ++X)
        Bitmap.setPixel(X, Y, (X + Y) % 3 == 0 ? Magenta : qRgb(4 * X, 8 * Y, 100));
    Bitmap.setPixel(0, 15, Magenta);
    TGlyphStrip Glyph;
    Glyph.Assign(Bitmap);
    const QImage Whole = Glyph.Frame(State, Palette);
    // A part that reaches beyond the frame is cut to it: (10, 12, 20, 20) leaves 6 x 4 pixels.
    // Without the cut, copy() would pad the rest and the sizes would differ.
    QCOMPARE(Glyph.Frame(State, Palette, Part), Whole.copy(Part & Whole.rect()));
  }

  void StockKinds_data() {
    QTest::addColumn<TBitBtn::TBitBtnKind>("Kind");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<bool>("Default");
    QTest::newRow("OK") << TBitBtn::bkOK << "OK" << true;
    QTest::newRow("Close") << TBitBtn::bkClose << "&Close" << false;
    QTest::newRow("Retry") << TBitBtn::bkRetry << "&Retry" << false;
  }
  void StockKinds() {
    QFETCH(TBitBtn::TBitBtnKind, Kind);
    QFETCH(QString, Caption);
    QFETCH(bool, Default);
    TBitBtn Button;
    Button.SetKind(Kind);
    QCOMPARE(Button.text(), Caption);
    QCOMPARE(Button.isDefault(), Default);
    QCOMPARE(Button.Glyph().size(), QSize(18, 18));
    QCOMPARE(qAlpha(Button.Glyph().pixel(0, 17)), 0);
    // The value 0 is a fully transparent pixel. At most 303 of the 324 may be that, so at least 21
    // are drawn.
    QVERIFY(CountPixels(Button.Glyph(), 0) < 18 * 18 - 20); // something is drawn

    TBitBtn Named;
    // A caption set before the kind is kept; the stock one is for a button without a text.
    Named.setText(QStringLiteral("&Zruš"));
    Named.SetKind(Kind);
    QCOMPARE(Named.text(), QStringLiteral("&Zruš"));
  }

  void StockPicturesDiffer() {
    TBitBtn Ok, Close, Retry;
    Ok.SetKind(TBitBtn::bkOK);
    Close.SetKind(TBitBtn::bkClose);
    Retry.SetKind(TBitBtn::bkRetry);
    // QImage compares the pixels, not just the size, which is the same for the three.
    QVERIFY(Ok.Glyph() != Close.Glyph());
    QVERIFY(Close.Glyph() != Retry.Glyph());
    QVERIFY(Ok.Glyph() != Retry.Glyph());
  }

  void AKindKeepsAPictureOfItsOwn() {
    TBitBtn Button;
    // Given before the kind, so the stock picture of 18 x 18 must not replace it.
    Button.SetGlyph(Strip(2));
    Button.SetKind(TBitBtn::bkOK);
    QCOMPARE(Button.Glyph().size(), QSize(32, 16));
    QCOMPARE(Button.NumGlyphs(), 2);
  }

  void CloseKindClosesItsWindowOnce() {
    QWidget Window;
    auto* Button = new TBitBtn(&Window);
    Button->SetKind(TBitBtn::bkClose);
    int Closes = 0;
    // Declared after Window and Closes, so it is destroyed before them and does not outlive what
    // it points to.
    TCloseCounter Counter(&Window, &Closes);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    QTest::mouseClick(Button, Qt::LeftButton);
    QCOMPARE(Closes, 1);
    QVERIFY(!Window.isVisible());
  }

  void CaptionGoesRightOfThePictureOrAloneCentred() {
    const QRect Contents(0, 0, 81, 31); // centre (40, 15)
    const TButtonLayout Both = LayOutButton(Contents, QSize(16, 16), QSize(30, 13), 4);
    // Picture, gap and caption are 16 + 4 + 30 = 50 wide. (81 - 50) / 2 = 15.5 goes up to 16, and
    // the caption starts at 16 + 16 + 4 = 36. It takes the full height, while the picture is
    // centred at 15 / 2, again rounded up.
    QCOMPARE(Both.Glyph, QRect(16, 8, 16, 16));
    QCOMPARE(Both.Caption, QRect(36, 0, 30, 31));
    const TButtonLayout Alone = LayOutButton(Contents, QSize(), QSize(30, 13), 4);
    QVERIFY(Alone.Glyph.isNull());
    // Without a picture the gap goes too: (81 - 30) / 2 = 25.5 becomes 26.
    QCOMPARE(Alone.Caption, QRect(26, 0, 30, 31));
  }

  void ThePictureIsDrawnForTheButtonsState() {
    TBitBtn Button;
    Prepare(Button, QStringLiteral("&Tísk"));
    Button.SetGlyph(Strip(2));
    Button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Button));
    QImage Shot = Button.grab().toImage();
    // The first frame has 255 pixels of its colour; the bound of 200 asks that nearly the whole
    // picture is there.
    QVERIFY(CountPixels(Shot, FrameColours[0]) > 200);
    QCOMPARE(CountPixels(Shot, FrameColours[1]), 0);
    const int PictureRight = Columns(Shot, FrameColours[0]).second;
    QVERIFY(Columns(Shot, Maroon).first > PictureRight);

    // The strip has an image for the disabled state, so that one replaces the first instead of an
    // embossed copy.
    Button.setEnabled(false);
    Shot = Button.grab().toImage();
    QCOMPARE(CountPixels(Shot, FrameColours[0]), 0);
    QVERIFY(CountPixels(Shot, FrameColours[1]) > 200);
  }

  void WithoutAPictureTheCaptionIsCentred() {
    TBitBtn Button;
    Prepare(Button, QStringLiteral("&Nový"));
    Button.SetGlyph(Strip(2));
    // Taking a picture away again must leave no room reserved for it.
    Button.SetGlyph(QImage());
    Button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Button));
    const QImage Shot = Button.grab().toImage();
    QCOMPARE(CountPixels(Shot, FrameColours[0]), 0);
    const auto [First, Last] = Columns(Shot, Maroon);
    QVERIFY(First > 0);
    // The columns are those of the painted letters, whose margins left and right are not equal, so
    // two pixels are allowed.
    QVERIFY(qAbs((First + Last) / 2 - Shot.width() / 2) <= 2);
  }

  // At a whole scale factor each pixel of the picture is a square block of its own colour; at a
  // fractional one the picture is smoothed.
  void ThePictureAtScale_data() {
    QTest::addColumn<qreal>("Scale");
    QTest::newRow("2") << 2.0;
    QTest::newRow("3") << 3.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.25") << 2.25;
  }
  void ThePictureAtScale() {
    QFETCH(qreal, Scale);
    TBitBtn Button;
    Prepare(Button, QStringLiteral("&Tísk"));
    const QImage Picture = Checkered();
    Button.SetGlyph(Picture);
    Button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Button));
    // The place is found in an ordinary grab, where the picture has its own size, and multiplied
    // by the scale afterwards.
    const std::optional<QPoint> Where = Find(Button.grab().toImage(), Picture);
    QVERIFY(Where);

    // The image has device pixels: 90 x 30 at 1.5 gives 135 x 45. The ratio set below makes the
    // button paint in its own coordinates, and the fill is needed because a new QImage has
    // undefined contents.
    QImage Shot((QSizeF(Button.size()) * Scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    Shot.setDevicePixelRatio(Scale);
    Shot.fill(Qt::white);
    Button.render(&Shot);

    if (Scale == std::round(Scale)) {
      const int Block = static_cast<int>(Scale);
      for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
          for (int Dy = 0; Dy < Block && Picture.pixel(X, Y) != Magenta; ++Dy)
            for (int Dx = 0; Dx < Block; ++Dx) {
              // With the picture at (10, 7) and a scale of 2, its pixel (3, 2) covers columns 26
              // and 27 and rows 18 and 19.
              const QPoint At = (*Where + QPoint(X, Y)) * Block + QPoint(Dx, Dy);
              QVERIFY2(Shot.pixel(At) == Picture.pixel(X, Y),
                       qPrintable(QStringLiteral("at %1, %2").arg(At.x()).arg(At.y())));
            }
      return;
    }
    // Away from the picture's edges and its transparent corner, smoothing mixes the squares.
    const QRect Inside = QRectF(QPointF(*Where + QPoint(2, 2)) * Scale,
                                QSizeF(Picture.width() - 4, Picture.height() - 4) * Scale)
                             .toRect();
    // At 1.5 the inner 12 x 12 squares cover about 18 x 18 pixels. More than half must have a
    // colour outside FrameColours, since some can still fall wholly within one square.
    int Mixed = 0;
    for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y)
      for (int X = Inside.left(); X <= Inside.right(); ++X)
        Mixed += !FrameColours.contains(Shot.pixel(X, Y));
    QVERIFY(Mixed > Inside.width() * Inside.height() / 2);
  }

  void AnyMouseButtonIsReported() {
    TBitBtn Button;
    Button.resize(60, 25);
    Button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Button));
    QSignalSpy Down(&Button, &TBitBtn::MouseDown);
    QSignalSpy Up(&Button, &TBitBtn::MouseUp);
    QSignalSpy Clicked(&Button, &QAbstractButton::clicked);
    // A right click is reported with its button, modifiers and position, yet must not count as
    // clicked, which Qt keeps for the left button.
    QTest::mousePress(&Button, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    QTest::mouseRelease(&Button, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    QCOMPARE(Down.size(), 1);
    QCOMPARE(Up.size(), 1);
    QCOMPARE(Down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(Down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    QCOMPARE(Down[0][2].toPoint(), QPoint(5, 6));
    QCOMPARE(Clicked.size(), 0);
  }

private:
  struct TCloseCounter : QObject {
    // Watches the window without owning it; the count belongs to the test.
    TCloseCounter(QWidget* Window, int* Count) : FCount(Count) { Window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::Close)
        ++*FCount;
      // False lets the event go on to the window, which would otherwise stay open.
      return false;
    }
    int* FCount;
  };
};

QTEST_MAIN(TGlyphsTest)
#include "GlyphsTest.moc"
