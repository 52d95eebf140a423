#include "GlyphStrip.h"

#include <QPainter>
#include <algorithm>

namespace {

QImage Silhouette(const QImage& Image, const QColor& Colour) {
  QImage Result = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter Painter(&Result);
  Painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  Painter.fillRect(Result.rect(), Colour);
  return Result;
}

} // namespace

void TGlyphStrip::Assign(const QImage& Bitmap) {
  FImage = Bitmap.isNull() ? QImage() : Bitmap.convertToFormat(QImage::Format_ARGB32);
  if (FImage.isNull() || FImage.width() % FImage.height() != 0)
    return;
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

QImage TGlyphStrip::Frame(TGlyphState State, const QPalette& Palette) const {
  if (IsEmpty() || FrameSize().width() == 0)
    return {};
  const int Wanted = static_cast<int>(State);
  const int Index = Wanted < FNumGlyphs ? Wanted : 0;
  QImage Result = FImage.copy(QRect(QPoint(Index * FrameSize().width(), 0), FrameSize()));
  const QRgb Transparent = TransparentColor();
  for (int Y = 0; Y < Result.height(); ++Y) {
    auto* Line = reinterpret_cast<QRgb*>(Result.scanLine(Y));
    std::replace(Line, Line + Result.width(), Transparent, QRgb(0));
  }
  if (State == TGlyphState::Disabled && Index == 0)
    return Embossed(Result, Palette);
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
