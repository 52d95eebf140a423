#include "FontMatching.h"

#include <QFont>
#include <QStringList>

void StandInForWindowsFonts() {
  // Helvetica's proportions, near those of the bitmap face, and its free clones.
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}
