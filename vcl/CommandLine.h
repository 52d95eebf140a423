#pragma once

// The two arguments our programs answer without a window: --help and --version. Every other
// argument is left to the platform, which ignores what it does not know.

#include "vcl/Application.h"

#include <optional>

// Prints the usage or the version on stdout when asked for; the program's exit code then, or
// nothing when the program is to start its window.
std::optional<int> AnswerCommandLine(int ArgC, char** ArgV, const TProgramInfo& Program);
