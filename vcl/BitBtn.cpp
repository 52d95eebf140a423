/*
 * Paints a push button's picture and caption by hand over the style's bare bevel. The setters
 * change the kind, caption or glyph strip and ask for a repaint; paintEvent then measures both
 * parts, has LayOutButton place them and draws the frame that GlyphState picks. FStockGlyph
 * remembers whether the current picture came from the kind, which decides if the next SetKind may
 * replace it.
 */
#include "vcl/BitBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

namespace {

QString StockCaption(TBitBtn::TBitBtnKind Kind) {
  switch (Kind) {
  case TBitBtn::bkOK:
    return QStringLiteral("OK");
  case TBitBtn::bkClose:
    return QStringLiteral("&Close");
  case TBitBtn::bkRetry:
    return QStringLiteral("&Retry");
  case TBitBtn::bkCustom:
    break;
  }
  return {};
}

QImage StockGlyph(TBitBtn::TBitBtnKind Kind) {
  const char* Name = Kind == TBitBtn::bkOK      ? "ok"
                     : Kind == TBitBtn::bkClose ? "close"
                     : Kind == TBitBtn::bkRetry ? "retry"
                                                : nullptr;
  // bkCustom has no stock picture: the null image returned here leaves the strip empty, so the
  // caption stands alone.
  if (!Name)
    return {};
  // Our drawings, rendered to 18 x 18 pixels when the program was built.
  return QImage(QStringLiteral(":/vcl/glyphs/%1-18.png").arg(QLatin1String(Name)))
      .convertToFormat(QImage::Format_ARGB32);
}

// Picture as the painter's device shows it: at a whole scale factor each pixel a square block,
// as it was drawn; at a fractional one smoothed, since blocks of unequal sizes look worse.
QImage AtDeviceScale(const QImage& Picture, const QPainter& Painter) {
  const QTransform Device = Painter.deviceTransform();
  const qreal Scale = Device.m11() / Picture.devicePixelRatio();
  // Only an even enlargement is prepared here; a rotated, sheared, unevenly scaled or shrunken
  // picture is left for the painter to transform.
  if (Device.type() > QTransform::TxScale || Device.m22() != Device.m11() || Scale <= 1)
    return Picture;
  const bool Whole = Scale == std::round(Scale);
  QImage Result = Picture.scaled((QSizeF(Picture.size()) * Scale).toSize(), Qt::IgnoreAspectRatio,
                                 Whole ? Qt::FastTransformation : Qt::SmoothTransformation);
  // Keeps the size on the button unchanged: at scale 2 an 18 pixel picture becomes 36 pixels with
  // ratio 2, still 18 units wide.
  Result.setDevicePixelRatio(Device.m11());
  return Result;
}

} // namespace

TButtonLayout LayOutButton(const QRect& Contents, QSize Glyph, QSize Caption, int Spacing) {
  const int GlyphWidth = Glyph.isEmpty() ? 0 : Glyph.width();
  const int CaptionWidth = Caption.isEmpty() ? 0 : Caption.width();
  const int Gap = GlyphWidth > 0 && CaptionWidth > 0 ? Spacing : 0;
  // QRect's centre rounds down for even sizes, hence the 1 added. In contents 100 wide starting at
  // 0, with an 18 wide glyph, a 40 wide caption and spacing 4, Left is 49 + 1 - 31 = 19, and the
  // caption starts at 41.
  const int Left = Contents.center().x() + 1 - (GlyphWidth + Gap + CaptionWidth) / 2;
  TButtonLayout Layout;
  if (GlyphWidth > 0)
    Layout.Glyph = QRect(QPoint(Left, Contents.center().y() + 1 - Glyph.height() / 2), Glyph);
  if (CaptionWidth > 0)
    Layout.Caption =
        QRect(Left + GlyphWidth + Gap, Contents.top(), CaptionWidth, Contents.height());
  return Layout;
}

TBitBtn::TBitBtn(QWidget* Parent) : QPushButton(Parent) {
  // The kind is read at the click, not at construction, so a kind set later takes effect without
  // reconnecting.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (FKind == bkClose)
      window()->close();
  });
}

void TBitBtn::SetKind(TBitBtnKind Kind) {
  // The former kind is needed to recognise its stock caption: going from bkOK to bkClose turns
  // "OK" into "&Close", while "Save" stays.
  const TBitBtnKind Old = FKind;
  FKind = Kind;
  if (text().isEmpty() || text() == StockCaption(Old))
    setText(StockCaption(Kind));
  if (FStockGlyph || FGlyph.IsEmpty()) {
    FGlyph.Assign(StockGlyph(Kind));
    FStockGlyph = true;
  }
  if (Kind == bkOK)
    setDefault(true);
  update();
}

void TBitBtn::SetGlyph(const QImage& Bitmap) {
  FGlyph.Assign(Bitmap);
  // Marks the picture as the caller's own, so SetKind leaves it alone unless it is empty.
  FStockGlyph = false;
  update();
}

void TBitBtn::SetGlyph(const TGlyphStrip& Strip) {
  FGlyph.Assign(Strip);
  FStockGlyph = false;
  update();
}

void TBitBtn::SetNumGlyphs(int Count) {
  FGlyph.SetNumGlyphs(Count);
  update();
}

TGlyphState TBitBtn::GlyphState() const {
  // The order matters, as states overlap: a disabled button shows Disabled even when checked, and
  // a checked one held down shows Pressed.
  if (!isEnabled())
    return TGlyphState::Disabled;
  if (isDown())
    return TGlyphState::Pressed;
  if (isChecked())
    return TGlyphState::Latched;
  return TGlyphState::Normal;
}

void TBitBtn::paintEvent(QPaintEvent*) {
  QStylePainter Painter(this);
  QStyleOptionButton Option;
  initStyleOption(&Option);
  Option.text.clear();
  Option.icon = QIcon();
  Painter.drawControl(QStyle::CE_PushButtonBevel, Option);

  QRect Contents = style()->subElementRect(QStyle::SE_PushButtonContents, &Option, this);
  // Moves picture and caption together, by the style's own offset for a pressed button.
  if (isDown() || isChecked())
    Contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Option, this));
  // Measured as drawn, without the mnemonic's ampersand: "&Close" takes the width of "Close".
  const QSize Caption = fontMetrics().size(Qt::TextShowMnemonic, text());
  const TButtonLayout Layout =
      LayOutButton(Contents, FGlyph.FrameSize(), Caption, BitBtnGlyphSpacing);
  // Only the part of the picture that lands on the button: a picture may be far larger.
  const QRect Shown = Layout.Glyph & rect();
  // Frame takes the part in the picture's own coordinates: a picture 120 wide placed at x -10 on a
  // button 100 wide shows columns 10 to 109.
  if (!Shown.isEmpty())
    Painter.drawImage(Shown.topLeft(),
                      AtDeviceScale(FGlyph.Frame(GlyphState(), palette(),
                                                 Shown.translated(-Layout.Glyph.topLeft())),
                                    Painter));
  int Flags = Qt::AlignCenter | Qt::TextShowMnemonic;
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &Option, this))
    Flags |= Qt::TextHideMnemonic;
  Painter.drawItemText(Layout.Caption, Flags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

void TBitBtn::mousePressEvent(QMouseEvent* Event) {
  // Emitted before the base class acts, so listeners run while the button is not yet down.
  emit MouseDown(Event->button(), Event->modifiers(), Event->position().toPoint());
  QPushButton::mousePressEvent(Event);
}

void TBitBtn::mouseReleaseEvent(QMouseEvent* Event) {
  // Comes before the base class handles the release, hence before any clicked signal it causes.
  emit MouseUp(Event->button(), Event->modifiers(), Event->position().toPoint());
  QPushButton::mouseReleaseEvent(Event);
}
