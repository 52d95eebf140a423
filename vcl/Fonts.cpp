#include "vcl/Fonts.h"

#include <QFont>
#include <QStringList>
#include <fontconfig/fontconfig.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The faces of Folder and of the folders below it, as fontconfig's cache of each holds them.
void AddFaces(FcConfig* Config, const FcChar8* Folder,
              std::set<std::pair<std::string, std::string>>& Others,
              std::vector<std::pair<std::string, std::string>>& TypeOne) {
  FcCache* Cache = FcDirCacheRead(Folder, FcFalse, Config);
  if (!Cache)
    return;
  if (FcFontSet* Set = FcCacheCopySet(Cache)) {
    for (int Index = 0; Index < Set->nfont; ++Index) {
      const FcPattern* Font = Set->fonts[Index];
      std::pair<std::string, std::string> Face{Text(Font, FC_FAMILY), Text(Font, FC_STYLE)};
      if (IsTypeOne(Font))
        TypeOne.push_back(std::move(Face));
      else
        Others.insert(std::move(Face));
    }
    FcFontSetDestroy(Set);
  }
  for (int Index = 0; Index < FcCacheNumSubdir(Cache); ++Index)
    AddFaces(Config, FcCacheSubdir(Cache, Index), Others, TypeOne);
  FcDirCacheUnload(Cache);
}

// Rules that reject each Type 1 face whose family and style the configuration's folders also
// hold in another format.
std::string WithoutTypeOneTwins(FcConfig* Config) {
  std::set<std::pair<std::string, std::string>> Others;
  std::vector<std::pair<std::string, std::string>> TypeOne;
  if (FcStrList* Folders = FcConfigGetFontDirs(Config)) {
    while (const FcChar8* Folder = FcStrListNext(Folders))
      AddFaces(Config, Folder, Others, TypeOne);
    FcStrListDone(Folders);
  }
  std::string Rejected;
  for (const auto& [Family, Style] : TypeOne)
    if (Others.count({Family, Style}))
      Rejected += "<pattern>" + Element(FC_FAMILY, Family) + Element(FC_STYLE, Style) +
                  Element(FC_FONTFORMAT, "Type 1") + "</pattern>";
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
  // The system's configuration, with those rules before its faces are gathered, becomes the one
  // Qt finds; SetCurrent holds its own reference.
  FcConfig* Config = FcInitLoadConfig();
  if (!Config)
    return;
  const std::string Rules = WithoutTypeOneTwins(Config);
  if (FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(Rules.c_str()),
                                     FcTrue) &&
      FcConfigBuildFonts(Config))
    FcConfigSetCurrent(Config);
  FcConfigDestroy(Config);
}
