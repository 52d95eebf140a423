#pragma once

// The faces that stand in for the Windows fonts the windows ask for by name, where those are
// not installed. "MS Sans Serif" is narrow; the layouts were made for its widths.

// Before the application object exists: where a stand-in face is installed both as Type 1 and as
// OpenType (the URW faces are), fontconfig offers only the OpenType files, which FreeType reads
// in a fraction of the time. The face and its metrics are the same.
void PreferOpenTypeStandIns();

void InstallStandInFonts();
