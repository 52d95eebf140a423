#include "vcl/Bitmap.h"

#include "vcl/checks/BitmapCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace {

std::span<const std::uint8_t> Bytes(const QByteArray& Data) {
  return {reinterpret_cast<const std::uint8_t*>(Data.constData()),
          static_cast<std::size_t>(Data.size())};
}

// Whether the file holds a picture the image reader may be given; leaves File at its start.
bool IsSoundBitmapFile(QFile& File) {
  const auto FileSize = static_cast<std::uint64_t>(File.size());
  const auto Layout = CheckBitmapHeader(Bytes(File.read(BitmapHeaderBytes)), FileSize);
  if (!Layout)
    return false;
  if (Layout->RunLength) {
    const std::uint64_t BodySize =
        std::min(FileSize - Layout->PixelOffset, RunLengthBodyLimit(*Layout));
    if (!File.seek(static_cast<qint64>(Layout->PixelOffset)) ||
        !IsCompleteRunLengthBody(Bytes(File.read(static_cast<qint64>(BodySize))), *Layout))
      return false;
  }
  return File.seek(0);
}

} // namespace

TFileOpenError::TFileOpenError(const QString& FileName)
    : std::runtime_error((QStringLiteral("Cannot open file ") + FileName).toStdString()) {}

TInvalidBitmap::TInvalidBitmap() : std::runtime_error("Bitmap image is not valid") {}

void TBitmap::LoadFromFile(const QString& FileName) {
  // Regular files only: a folder cannot be read, and opening a named pipe would wait for a
  // writer that never comes.
  QFile File(FileName);
  if (!QFileInfo(FileName).isFile() || !File.open(QIODevice::ReadOnly))
    throw TFileOpenError(FileName);
  if (File.size() == 0) {
    FImage = QImage();
    FGlyph.Assign(FImage);
    return;
  }
  if (!IsSoundBitmapFile(File))
    throw TInvalidBitmap();
  QImageReader Reader(&File, "bmp");
  QImage Image;
  if (!Reader.read(&Image) || Image.isNull())
    throw TInvalidBitmap();
  // In the form a button's picture takes, converted in place where the depth allows, so that
  // the picture and the button share one copy of the pixels.
  FImage = std::move(Image).convertToFormat(QImage::Format_ARGB32);
  FGlyph.Assign(FImage);
}

QColor TBitmap::TransparentColor() const {
  return Empty() ? QColor() : FImage.pixelColor(0, FImage.height() - 1);
}
