#include "dps/Command.h"

#include <clocale>

int main(int Argc, char** Argv) {
  // The system's error texts in the user's language; numbers are read and written the same in
  // every locale, by code that never consults it.
  std::setlocale(LC_ALL, "");
  return RunDps(std::vector<std::string_view>(Argv + 1, Argv + Argc));
}
