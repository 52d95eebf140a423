#pragma once

// The Windows faces our layouts ask for by name are seldom installed elsewhere, and the
// system's fallback for an unknown name is usually a wide face that overflows the controls
// laid out for them. Installed faces of similar proportions stand in for them instead; a face
// that is installed under its own name is still used as it is.
void StandInForWindowsFonts();
