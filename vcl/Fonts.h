#pragma once

// The faces the windows' fonts come from.

// Before the application object exists: where a face is installed both as Type 1 and in another
// format (the URW faces are also OpenType), fontconfig offers the program only the other, which
// FreeType reads in a fraction of the time; the face and its metrics are the same. A face
// installed as Type 1 only stays. Substitutes the stand-ins as well.
#ifdef _WIN32
// Windows has "MS Sans Serif" and "Arial" of its own: nothing stands in for them there.
inline void ChooseFaces() {}
inline void SubstituteStandIns() {}
#else
void ChooseFaces();

// The Windows families the layouts ask for by name stand in Qt's substitutions for where they
// are not installed: "MS Sans Serif" (narrow; the layouts were made for its widths) is "Microsoft
// Sans Serif" or else "Nimbus Sans Narrow", "Arial" is "Nimbus Sans". Each call adds only what is
// missing; every form makes one, for the windows made without the application object of the
// programs (the tests').
void SubstituteStandIns();
#endif
