#include "vcl/Fonts.h"

#include <QFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace {

// The Type 1 twins of the OpenType stand-ins for "MS Sans Serif" and "Arial".
constexpr char TypeOneTwins[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <selectfont>
    <rejectfont>
      <pattern>
        <patelt name="family"><string>Nimbus Sans Narrow</string></patelt>
        <patelt name="fontformat"><string>Type 1</string></patelt>
      </pattern>
      <pattern>
        <patelt name="family"><string>Nimbus Sans</string></patelt>
        <patelt name="fontformat"><string>Type 1</string></patelt>
      </pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

bool Substitute() {
  const QStringList StandIns{QStringLiteral("Microsoft Sans Serif"),
                             QStringLiteral("Nimbus Sans Narrow")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), StandIns);
  return true;
}

} // namespace

void PreferOpenTypeStandIns() {
  FcConfig* Config = FcInitLoadConfig();
  if (!Config)
    return;
  const auto* Rules = reinterpret_cast<const FcChar8*>(TypeOneTwins);
  // The new configuration becomes the one Qt finds; SetCurrent holds its own reference.
  if (FcConfigParseAndLoadFromMemory(Config, Rules, FcFalse) && FcConfigBuildFonts(Config))
    FcConfigSetCurrent(Config);
  FcConfigDestroy(Config);
}

void InstallStandInFonts() {
  // Once for the whole program, however many windows it makes.
  static const bool Installed = Substitute();
  Q_UNUSED(Installed);
}
