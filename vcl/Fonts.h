#pragma once

// The faces that stand in for the Windows fonts the windows ask for by name, where those are
// not installed. "MS Sans Serif" is narrow; the layouts were made for its widths.

void InstallStandInFonts();
