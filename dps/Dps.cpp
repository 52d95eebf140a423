#include "dps/Command.h"
#include "language/Language.h"

int main(int Argc, char** Argv) {
  // Its own texts and the system's error texts in the user's language.
  ChooseLanguage();
  return RunDps(std::vector<std::string_view>(Argv + 1, Argv + Argc));
}
