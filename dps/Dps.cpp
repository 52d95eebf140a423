#include "dps/Command.h"
#include "language/Language.h"

#ifdef _WIN32
#include "dps/Text.h"

#include <string>

// Windows hands main its arguments in the ANSI code page, which cannot hold every character;
// the wide ones (UTF-16) are taken instead, as UTF-8, as everywhere else.
int wmain(int Argc, wchar_t** Argv) {
  // Its own texts in the display language.
  ChooseLanguage();
  // The system's error texts in the user's language; numbers are read and written the same in
  // every locale, by code that never consults it.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> Utf8;
  for (int Index = 1; Index < Argc; ++Index)
    Utf8.push_back(Utf8FromUtf16(reinterpret_cast<const char16_t*>(Argv[Index])));
  return RunDps(std::vector<std::string_view>(Utf8.begin(), Utf8.end()));
}
#else
int main(int Argc, char** Argv) {
  // Its own texts and the system's error texts in the user's language.
  ChooseLanguage();
  return RunDps(std::vector<std::string_view>(Argv + 1, Argv + Argc));
}
#endif
