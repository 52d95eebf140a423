#include "vcl/Fonts.h"

#include <QFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <set>
#include <string>
#include <utility>

namespace {

std::string Text(const FcPattern* Font, const char* Object) {
  FcChar8* Value = nullptr;
  if (FcPatternGetString(Font, Object, 0, &Value) != FcResultMatch)
    return {};
  return reinterpret_cast<const char*>(Value);
}

bool IsTypeOne(const FcPattern* Font) {
  return Text(Font, FC_FONTFORMAT) == "Type 1";
}

std::string Escaped(const std::string& Plain) {
  std::string Xml;
  for (const char C : Plain)
    switch (C) {
    case '&':
      Xml += "&amp;";
      break;
    case '<':
      Xml += "&lt;";
      break;
    case '>':
      Xml += "&gt;";
      break;
    default:
      Xml += C;
    }
  return Xml;
}

std::string Element(const char* Object, const std::string& Value) {
  return std::string("<patelt name=\"") + Object + "\"><string>" + Escaped(Value) +
         "</string></patelt>";
}

// A configuration that rejects each Type 1 face whose family and style the installed faces
// also have in another format.
std::string WithoutTypeOneTwins(const FcFontSet& Installed) {
  std::set<std::pair<std::string, std::string>> Others;
  for (int Index = 0; Index < Installed.nfont; ++Index)
    if (!IsTypeOne(Installed.fonts[Index]))
      Others.emplace(Text(Installed.fonts[Index], FC_FAMILY),
                     Text(Installed.fonts[Index], FC_STYLE));
  std::string Rejected;
  for (int Index = 0; Index < Installed.nfont; ++Index) {
    const FcPattern* Font = Installed.fonts[Index];
    const std::string Family = Text(Font, FC_FAMILY);
    const std::string Style = Text(Font, FC_STYLE);
    if (IsTypeOne(Font) && Others.count({Family, Style}))
      Rejected += "<pattern>" + Element(FC_FAMILY, Family) + Element(FC_STYLE, Style) +
                  Element(FC_FONTFORMAT, "Type 1") + "</pattern>";
  }
  return "<fontconfig><selectfont><rejectfont>" + Rejected +
         "</rejectfont></selectfont></fontconfig>";
}

} // namespace

void SubstituteStandIns() {
  // Qt tries a family's substitutes in order once the family itself is not found, in its own
  // font database: no fontconfig sort for a name nothing has.
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Nimbus Sans Narrow")});
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"));
}

void ChooseFaces() {
  SubstituteStandIns();
  FcConfig* System = FcInitLoadConfigAndFonts();
  if (!System)
    return;
  const FcFontSet* Installed = FcConfigGetFonts(System, FcSetSystem);
  const std::string Rules = Installed ? WithoutTypeOneTwins(*Installed) : std::string();
  FcConfigDestroy(System);
  // The system's configuration again, with those rules, becomes the one Qt finds; SetCurrent
  // holds its own reference.
  FcConfig* Chosen = FcInitLoadConfig();
  if (!Chosen)
    return;
  if (FcConfigParseAndLoadFromMemory(Chosen, reinterpret_cast<const FcChar8*>(Rules.c_str()),
                                     FcTrue) &&
      FcConfigBuildFonts(Chosen))
    FcConfigSetCurrent(Chosen);
  FcConfigDestroy(Chosen);
}
