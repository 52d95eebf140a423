#include "vcl/RasterFaces.h"

#include <QFontDatabase>
#include <QStringList>
#include <windows.h>

namespace {

const QString RasterFamily = QStringLiteral("MS Sans Serif");
const QString Twin = QStringLiteral("Microsoft Sans Serif");

// The character height of the strike of "MS Sans Serif" that GDI gives a request for Pixels of
// character height, or Pixels where no raster strike answers it.
int StrikeHeight(int Pixels, int Weight) {
  LOGFONTW Request{};
  Request.lfHeight = -Pixels;
  Request.lfWeight = Weight; // Qt's weights are GDI's scale, 100 to 900
  Request.lfCharSet = DEFAULT_CHARSET;
  RasterFamily.toWCharArray(Request.lfFaceName);
  const HFONT Font = CreateFontIndirectW(&Request);
  if (!Font)
    return Pixels;
  const HDC Screen = GetDC(nullptr);
  const HGDIOBJ Before = SelectObject(Screen, Font);
  TEXTMETRICW Metrics{};
  wchar_t Face[LF_FACESIZE] = {};
  const bool Known =
      GetTextMetricsW(Screen, &Metrics) && GetTextFaceW(Screen, LF_FACESIZE, Face) > 0;
  SelectObject(Screen, Before);
  ReleaseDC(nullptr, Screen);
  DeleteObject(Font);
  const bool Raster = !(Metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE));
  if (!Known || !Raster || QString::fromWCharArray(Face) != RasterFamily)
    return Pixels;
  return Metrics.tmHeight - Metrics.tmInternalLeading;
}

} // namespace

QFont AsWindowsMatches(const QFont& Font) {
  static const bool TwinInstalled = QFontDatabase::hasFamily(Twin);
  // A widget may take the twin from its parent and give a height of its own.
  const QString Family = Font.family();
  if (!TwinInstalled || Font.pixelSize() <= 0 ||
      (Family.compare(RasterFamily, Qt::CaseInsensitive) != 0 && Family != Twin))
    return Font;
  QFont Drawn = Font;
  Drawn.setFamilies(QStringList{Twin});
  Drawn.setPixelSize(StrikeHeight(Font.pixelSize(), Font.weight()));
  return Drawn;
}
