/*
 * Cuts the image for a button state out of the strip, clears its transparent colour and embosses
 * it when a disabled image is wanted but absent. Assign sets the picture and its cache of finished
 * cuts, which a strip assigned from another shares; Frame looks there first and adds what it had
 * to cut. Cuts are keyed by their place in the picture, so strips sharing them may differ in
 * NumGlyphs.
 */
#include "vcl/GlyphStrip.h"

#include <QPainter>
#include <algorithm>

namespace {

// Enough for every state of a button and a few sizes of it, however often it is resized.
constexpr std::size_t KeptCuts = 8;

QImage Silhouette(const QImage& Image, const QColor& Colour) {
  QImage Result = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter Painter(&Result);
  // SourceIn keeps the image's alpha and replaces its colour, so cleared pixels stay clear.
  Painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  Painter.fillRect(Result.rect(), Colour);
  return Result;
}

} // namespace

void TGlyphStrip::Assign(const QImage& Bitmap) {
  FImage = Bitmap.isNull() ? QImage() : Bitmap.convertToFormat(QImage::Format_ARGB32);
  FCuts = FImage.isNull() ? nullptr : std::make_shared<TCuts>();
  TakeNumGlyphs();
}

void TGlyphStrip::Assign(const TGlyphStrip& Strip) {
  FImage = Strip.FImage;
  FCuts = Strip.FCuts;
  TakeNumGlyphs();
}

void TGlyphStrip::TakeNumGlyphs() {
  if (FImage.isNull() || FImage.width() % FImage.height() != 0)
    return;
  // A 48 by 16 bitmap gives 3 images; 80 by 16 gives 5, so it counts as one.
  const int Count = FImage.width() / FImage.height();
  FNumGlyphs = Count > 4 ? 1 : Count;
}

void TGlyphStrip::SetNumGlyphs(int Count) {
  FNumGlyphs = std::clamp(Count, 1, 4);
}

QRgb TGlyphStrip::TransparentColor() const {
  return IsEmpty() ? 0 : FImage.pixel(0, FImage.height() - 1);
}

QSize TGlyphStrip::FrameSize() const {
  return IsEmpty() ? QSize() : QSize(FImage.width() / FNumGlyphs, FImage.height());
}

QImage TGlyphStrip::Frame(TGlyphState State, const QPalette& Palette, const QRect& Part) const {
  if (IsEmpty() || FrameSize().width() == 0)
    return {};
  const int Wanted = static_cast<int>(State);
  const int Index = Wanted < FNumGlyphs ? Wanted : 0;
  const QRect Whole(QPoint(0, 0), FrameSize());
  const QRect Shown = Part.isNull() ? Whole : Part & Whole;
  if (Shown.isEmpty())
    return {};
  const QRect Source = Shown.translated(Index * FrameSize().width(), 0);
  const bool Emboss = State == TGlyphState::Disabled && Index == 0;
  // The colours stay 0 for plain cuts, so a palette change makes only embossed ones be cut again.
  const QRgb Light = Emboss ? Palette.color(QPalette::Light).rgba() : 0;
  const QRgb Dark = Emboss ? Palette.color(QPalette::Dark).rgba() : 0;
  std::vector<TCut>& Kept = FCuts->Kept;
  const auto Found = std::find_if(Kept.begin(), Kept.end(), [&](const TCut& Cut) {
    return Cut.Source == Source && Cut.Embossed == Emboss && Cut.Light == Light && Cut.Dark == Dark;
  });
  if (Found != Kept.end())
    return Found->Image;

  // Embossing draws each pixel over the one up and left of it: cut that one as well.
  const QRect Cut =
      Emboss ? Source.adjusted(Shown.left() > 0 ? -1 : 0, Shown.top() > 0 ? -1 : 0, 0, 0) : Source;
  QImage Result = FImage.copy(Cut).convertToFormat(QImage::Format_ARGB32);
  const QRgb Transparent = TransparentColor();
  for (int Y = 0; Y < Result.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Result.scanLine(Y));
    std::replace(Line, Line + Result.width(), Transparent, QRgb(0));
  }
  // For a part at (5, 5) of the first image the cut starts at (4, 4), so the wanted piece is
  // copied from (1, 1).
  if (Emboss)
    Result = Embossed(Result, Palette).copy(QRect(Source.topLeft() - Cut.topLeft(), Source.size()));
  // The oldest cut goes first; finding a cut again does not move it back in the queue.
  if (Kept.size() == KeptCuts)
    Kept.erase(Kept.begin());
  Kept.push_back({Source, Emboss, Light, Dark, Result});
  ++FCuts->Count;
  return Result;
}

QImage Embossed(const QImage& Image, const QPalette& Palette) {
  QImage Result(Image.size(), QImage::Format_ARGB32_Premultiplied);
  Result.fill(Qt::transparent);
  QPainter Painter(&Result);
  Painter.drawImage(1, 1, Silhouette(Image, Palette.color(QPalette::Light)));
  Painter.drawImage(0, 0, Silhouette(Image, Palette.color(QPalette::Dark)));
  Painter.end();
  return Result.convertToFormat(QImage::Format_ARGB32);
}
