#pragma once

// A push button with a picture left of its caption, and the stock kinds:
// - bkOK: caption "OK", a check mark, the form's default button;
// - bkClose: caption "&Close", an open door; a click closes the button's window;
// - bkRetry: caption "&Retry", two curved arrows forming a circle.
// A kind gives its stock caption and picture only while the button has no others of its own.
// The picture is a glyph strip (GlyphStrip.h); without one the caption stands alone, centred.
// Usable from Qt Designer as a widget promoted from QPushButton; "Kind", "Glyph" and
// "NumGlyphs" are then dynamic properties.

#include "vcl/GlyphStrip.h"

#include <QPushButton>

// Where the picture and the caption go within a button's contents: side by side, Spacing apart,
// the two centred together; either may be empty.
struct TButtonLayout {
  QRect Glyph;
  QRect Caption;
};
TButtonLayout LayOutButton(const QRect& Contents, QSize Glyph, QSize Caption, int Spacing);

// Between a bitmap button's picture and its caption.
inline constexpr int BitBtnGlyphSpacing = 4;

class TBitBtn : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE SetKind)
  Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
  Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)

public:
  enum TBitBtnKind { bkCustom, bkOK, bkClose, bkRetry };
  Q_ENUM(TBitBtnKind)

  explicit TBitBtn(QWidget* Parent = nullptr);

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Kind);

  // A copy of Bitmap becomes the picture, by the rules of TGlyphStrip::Assign; an empty one
  // removes the picture. Repaints.
  QImage Glyph() const { return FGlyph.Image(); }
  void SetGlyph(const QImage& Bitmap);
  // The picture of Strip, by the same rules, with the frames already cut from it.
  void SetGlyph(const TGlyphStrip& Strip);
  const TGlyphStrip& GlyphStrip() const { return FGlyph; }
  int NumGlyphs() const { return FGlyph.NumGlyphs(); }
  void SetNumGlyphs(int Count);

signals:
  // Any mouse button, pressed or released on the button, whatever it then does.
  void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
  void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

private:
  TBitBtnKind FKind = bkCustom;
  TGlyphStrip FGlyph;
  bool FStockGlyph = false;

  TGlyphState GlyphState() const;
};
