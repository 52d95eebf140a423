#pragma once

// A button's picture: a strip of one to four equal images side by side (normal, disabled,
// pressed, latched), NumGlyphs of them; its transparent colour is the colour of its bottom-left
// pixel. A strip without a disabled image is drawn embossed when disabled.

#include <QImage>
#include <QPalette>
#include <memory>
#include <vector>

enum class TGlyphState { Normal, Disabled, Pressed, Latched };

class TGlyphStrip {
public:
  // Takes a copy of Bitmap, which shares its pixels when they are 32-bit ARGB. A strip whose width
  // is a whole multiple of its height has that many images (one when more than four); otherwise
  // NumGlyphs stays. An empty bitmap leaves no picture, and NumGlyphs as it was.
  void Assign(const QImage& Bitmap);
  // The picture of Strip, with the frames already cut from it, by the same rules.
  void Assign(const TGlyphStrip& Strip);

  bool IsEmpty() const { return FImage.isNull(); }
  const QImage& Image() const { return FImage; }
  int NumGlyphs() const { return FNumGlyphs; }
  // Kept within 1 to 4.
  void SetNumGlyphs(int Count);

  QRgb TransparentColor() const;
  QSize FrameSize() const;
  // The image for State with its transparent colour cleared, or the part of it within Part (in
  // the frame's coordinates); empty when there is no picture. Palette gives the colours of
  // a generated disabled image. Each frame and part is cut from the picture once and kept for
  // the picture and every strip assigned from it, so that a repaint touches only what it shows.
  QImage Frame(TGlyphState State, const QPalette& Palette, const QRect& Part = QRect()) const;
  // How often frames have been cut from this picture.
  int Cuts() const { return FCuts ? FCuts->Count : 0; }

private:
  struct TCut {
    QRect Source; // in the picture
    bool Embossed;
    QRgb Light, Dark;
    QImage Image;
  };
  struct TCuts {
    std::vector<TCut> Kept; // the latest last
    int Count = 0;
  };

  QImage FImage;
  int FNumGlyphs = 1;
  std::shared_ptr<TCuts> FCuts;

  void TakeNumGlyphs();
};

// Image drawn in the shadow colour over itself in the highlight colour one pixel right and down:
// the look of a disabled picture or text. Only its opaque pixels count.
QImage Embossed(const QImage& Image, const QPalette& Palette);
