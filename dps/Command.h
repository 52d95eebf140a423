#pragma once

#include <string_view>
#include <vector>

// The command line of dps: the subcommands, their options, --help and --version, on the
// process's standard streams. Gives the exit status: 0 a pass or an answer, 1 a fail, 2 a fault,
// a bad argument or a file that cannot be read.
int RunDps(const std::vector<std::string_view>& Args);
