#include "vcl/RasterFaces.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace {

constexpr std::array StrikeHeights{11, 13, 16, 19, 24, 32};

} // namespace

int RasterStrikeHeight(int Pixels) {
  int Height = StrikeHeights.front();
  for (const int Strike : StrikeHeights)
    if (Strike <= Pixels)
      Height = Strike;
  return Height;
}

#ifdef Q_OS_WIN
QFont AsWindowsMatches(const QFont& Font) {
  const QString RasterFamily = QStringLiteral("MS Sans Serif");
  const QString Twin = QStringLiteral("Microsoft Sans Serif");
  static const bool TwinInstalled = QFontDatabase::hasFamily(Twin);
  // A widget may take the twin from its parent and give a height of its own.
  const QString Family = Font.family();
  if (!TwinInstalled || Font.pixelSize() <= 0 ||
      (Family.compare(RasterFamily, Qt::CaseInsensitive) != 0 && Family != Twin))
    return Font;
  QFont Drawn = Font;
  Drawn.setFamilies(QStringList{Twin});
  Drawn.setPixelSize(RasterStrikeHeight(Font.pixelSize()));
  return Drawn;
}
#else
QFont AsWindowsMatches(const QFont& Font) {
  return Font;
}
#endif
