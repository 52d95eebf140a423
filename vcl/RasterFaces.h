#pragma once

#include <QFont>

// Windows' "MS Sans Serif" is a raster font with strikes of 8, 10, 12, 14, 18 and 24 points at
// 96 pixels per inch, of character heights 11, 13, 16, 19, 24 and 32 px; Wine's has the first
// three. Qt 6.4 registers each strike of a raster font by its cell height and asks GDI for the one
// it matched by character height (lfHeight = -pixelSize), so every request of 8 to 13 px gets the
// 10-point strike, wider than the layouts were drawn for, and the 8-point one is never drawn; and
// once the display is scaled, Qt draws with DirectWrite, which has no raster fonts at all. So on
// Windows the font gets the scalable twin of it, "Microsoft Sans Serif", at the character height
// of the strike Windows' own matching gives the request at 96 pixels per inch, whatever the
// display's scale: the same face at every scale. Elsewhere, and where the twin is missing, the
// font stays.
QFont AsWindowsMatches(const QFont& Font);

// The character height of the strike Windows' matching gives a request for Pixels of character
// height: the tallest strike no taller than that, or the shortest.
int RasterStrikeHeight(int Pixels);
