#pragma once

// The system's default beep, with a seam for tests.

#include <functional>

void Beep();

// For tests: while set, Beep calls Sound instead of sounding; an empty function restores the
// system's beep. Returns the sound it replaces, so that a test can put it back.
using TBeepSound = std::function<void()>;
TBeepSound SetBeepSound(TBeepSound Sound);
