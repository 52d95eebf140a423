#include "dps/Command.h"

int main(int Argc, char** Argv) {
  return RunDps(std::vector<std::string_view>(Argv + 1, Argv + Argc));
}
