/*
 * Looks each text up with gettext in the programs' own message domain.
 */
#include "language/Language.h"

#include <libintl.h>

const char* Translate(const char* English) {
  return dgettext(PCB_TEXT_DOMAIN, English);
}
