#include "language/Language.h"

#include <cstdlib>
#include <filesystem>
#include <libintl.h>
#include <string>
#include <windows.h>

namespace {

// The program's own path, however long.
std::filesystem::path ProgramPath() {
  std::wstring Path(MAX_PATH, L'\0');
  DWORD Length;
  while ((Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()))) ==
         Path.size())
    Path.resize(Path.size() * 2);
  Path.resize(Length);
  return Path;
}

} // namespace

// Windows keeps the display language apart from the regional formats. Left to itself, libintl
// would take LANGUAGE, LC_ALL or LANG first and, for an English display, fall back on the
// regional format, so that an English Windows with Czech formats would speak Czech. It is told
// the display language alone, through the one channel it reads, its environment; the texts pass
// as the UTF-8 of the catalogs, with no conversion to a code page.
void ChooseLanguage() {
  const bool Czech = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CZECH;
  _putenv_s("LANGUAGE", "");
  _putenv_s("LC_ALL", Czech ? "cs" : "C");
  const std::filesystem::path Program = ProgramPath();
  if (!Program.empty())
    wbindtextdomain(PCB_TEXT_DOMAIN, (Program.parent_path() / ".." / PCB_LOCALE_DIR).c_str());
}
