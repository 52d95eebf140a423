#pragma once

#include "vcl/GlyphStrip.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <stdexcept>

// A file that cannot be opened; the message names the file as it was asked for.
class TFileOpenError : public std::runtime_error {
public:
  explicit TFileOpenError(const QString& FileName);
};

// A file that is not a Windows bitmap this program can show.
class TInvalidBitmap : public std::runtime_error {
public:
  TInvalidBitmap();
};

// A picture read from a Windows bitmap file; empty until something is loaded.
class TBitmap {
public:
  // A zero-length file gives an empty bitmap. Throws TFileOpenError or TInvalidBitmap, leaving
  // the bitmap as it was.
  void LoadFromFile(const QString& FileName);

  bool Empty() const { return FImage.isNull(); }
  int Width() const { return FImage.width(); }
  int Height() const { return FImage.height(); }
  const QImage& Image() const { return FImage; }
  // The picture as a button's picture, sharing its pixels, so that its frames are cut once
  // however often it is shown.
  const TGlyphStrip& Glyph() const { return FGlyph; }
  // The colour of the bottom-left pixel; invalid for an empty bitmap.
  QColor TransparentColor() const;

private:
  QImage FImage;
  TGlyphStrip FGlyph;
};
