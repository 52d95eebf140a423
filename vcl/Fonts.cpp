#include "Fonts.h"

#include <QFont>
#include <QStringList>

namespace {

bool Substitute() {
  const QStringList StandIns{QStringLiteral("Microsoft Sans Serif"),
                             QStringLiteral("Nimbus Sans Narrow")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), StandIns);
  return true;
}

} // namespace

void InstallStandInFonts() {
  // Once for the whole program, however many windows it makes.
  static const bool Installed = Substitute();
  Q_UNUSED(Installed);
}
