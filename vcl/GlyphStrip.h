#pragma once

// A button's picture: a strip of one to four equal images side by side (normal, disabled,
// pressed, latched), NumGlyphs of them; its transparent colour is the colour of its bottom-left
// pixel. A strip without a disabled image is drawn embossed when disabled.

#include <QImage>
#include <QPalette>

enum class TGlyphState { Normal, Disabled, Pressed, Latched };

class TGlyphStrip {
public:
  // Takes a copy of Bitmap. A strip whose width is a whole multiple of its height has that many
  // images (one when more than four); otherwise NumGlyphs stays. An empty bitmap leaves no
  // picture, and NumGlyphs as it was.
  void Assign(const QImage& Bitmap);

  bool IsEmpty() const { return FImage.isNull(); }
  const QImage& Image() const { return FImage; }
  int NumGlyphs() const { return FNumGlyphs; }
  // Kept within 1 to 4.
  void SetNumGlyphs(int Count);

  QRgb TransparentColor() const;
  QSize FrameSize() const;
  // The image for State with its transparent colour cleared; empty when there is no picture.
  // Palette gives the colours of a generated disabled image.
  QImage Frame(TGlyphState State, const QPalette& Palette) const;

private:
  QImage FImage;
  int FNumGlyphs = 1;
};

// Image drawn in the shadow colour over itself in the highlight colour one pixel right and down:
// the look of a disabled picture or text. Only its opaque pixels count.
QImage Embossed(const QImage& Image, const QPalette& Palette);
