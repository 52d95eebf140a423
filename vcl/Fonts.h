#pragma once

// The faces that stand in for the Windows fonts the windows ask for by name, where those are
// not installed. "MS Sans Serif" is narrow; the layouts were made for its widths.

// Before the application object exists, on the faces fontconfig offers the program: where a face
// is installed both as Type 1 and in another format (the URW faces are also OpenType), only the
// other is offered, which FreeType reads in a fraction of the time; the face and its metrics are
// the same. The faces standing in for a missing "MS Sans Serif" or "Arial" answer to that name
// as well, so that Qt finds them by it at once.
void ChooseFaces();

void InstallStandInFonts();
