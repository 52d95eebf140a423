#include "language/Language.h"

#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>

void ChooseLanguage() {
  // Only the language and the character set: numbers are read and written the same in every
  // locale.
  std::setlocale(LC_MESSAGES, "");
  std::setlocale(LC_CTYPE, "");
  std::error_code Error;
  const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe", Error);
  if (!Error)
    bindtextdomain(PCB_TEXT_DOMAIN, (Program.parent_path() / ".." / PCB_LOCALE_DIR).c_str());
}
