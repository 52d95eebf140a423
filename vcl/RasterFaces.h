#pragma once

#include <QFont>

// Windows' "MS Sans Serif" is a raster font with a few strikes (8, 10 and 12 points at 96 pixels
// per inch: character heights 11, 13 and 16, cells 13, 16 and 20). Qt 6.4 registers each strike
// of a raster font by its cell height and asks GDI for the one it matched by character height
// (lfHeight = -pixelSize), so every request of 8 to 13 px gets the 10-point strike, wider than
// the layouts were drawn for, and the 8-point strike is never drawn. So the font gets Windows'
// scalable twin of it, "Microsoft Sans Serif", at the character height of the strike Windows' own
// matching gives the request. Elsewhere, and where the twin is missing, the font stays.
#ifdef _WIN32
QFont AsWindowsMatches(const QFont& Font);
#else
inline QFont AsWindowsMatches(const QFont& Font) {
  return Font;
}
#endif
