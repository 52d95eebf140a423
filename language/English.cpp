// Where the C library has no gettext: every text as written, in English.

#include "language/Language.h"

void ChooseLanguage() {}

const char* Translate(const char* English) {
  return English;
}
