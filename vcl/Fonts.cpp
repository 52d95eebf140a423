#include "vcl/Fonts.h"

#include <QFont>
#include <QStringList>
#include <array>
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

// Of a face installed both as Type 1 and in another format, the other stays: FreeType reads it in
// a fraction of the time, and each lookup of fontconfig and of Qt has fewer faces to go through.
// A face installed as Type 1 only stays.
void DropTypeOneTwins(FcFontSet& Set) {
  std::set<std::pair<std::string, std::string>> Others;
  for (int Index = 0; Index < Set.nfont; ++Index)
    if (!IsTypeOne(Set.fonts[Index]))
      Others.emplace(Text(Set.fonts[Index], FC_FAMILY), Text(Set.fonts[Index], FC_STYLE));
  int Kept = 0;
  for (int Index = 0; Index < Set.nfont; ++Index) {
    FcPattern* Font = Set.fonts[Index];
    if (IsTypeOne(Font) && Others.count({Text(Font, FC_FAMILY), Text(Font, FC_STYLE)}))
      FcPatternDestroy(Font);
    else
      Set.fonts[Kept++] = Font;
  }
  Set.nfont = Kept;
}

// The families the faces are looked up by: each Windows family, then the installed families that
// stand in for it, the first found taken.
enum TName { MsSansSerif, MicrosoftSansSerif, NimbusSansNarrow, Arial, NimbusSans, NameCount };
constexpr std::array<const char*, NameCount> Names{"MS Sans Serif", "Microsoft Sans Serif",
                                                   "Nimbus Sans Narrow", "Arial", "Nimbus Sans"};

struct TStandIn {
  TName Family;
  std::vector<TName> Faces;
};

// Whether the faces standing in for "MS Sans Serif" answer to that name.
bool MsSansSerifNamed = false;

using TNames = unsigned; // a set of TName

TNames NamesOf(const FcPattern* Font) {
  TNames Found = 0;
  FcChar8* Family = nullptr;
  for (int Index = 0; FcPatternGetString(Font, FC_FAMILY, Index, &Family) == FcResultMatch; ++Index)
    for (int Candidate = 0; Candidate < NameCount; ++Candidate)
      if (FcStrCmpIgnoreCase(Family, reinterpret_cast<const FcChar8*>(Names[Candidate])) == 0)
        Found |= 1U << Candidate;
  return Found;
}

// Each face of the stand-in's family gets the missing family's name as a further name of its own.
// Qt then finds the family by the name the layout asks for: no fallback search for a name nothing
// has and no list of substitutes, each of which costs a fontconfig sort. Fontconfig matches the
// name to the same faces.
bool Name(FcFontSet& Set, const std::vector<TNames>& Fonts, TNames Present,
          const TStandIn& StandIn) {
  if (Present & (1U << StandIn.Family))
    return false;
  for (const TName Face : StandIn.Faces) {
    if (!(Present & (1U << Face)))
      continue;
    bool Named = false;
    for (int Index = 0; Index < Set.nfont; ++Index) {
      if (!(Fonts[Index] & (1U << Face)))
        continue;
      FcPattern* Font = Set.fonts[Index];
      // A pattern of fontconfig's cache cannot be changed; its copy takes its place in the set.
      FcPattern* Renamed = FcPatternDuplicate(Font);
      if (!Renamed)
        continue;
      if (!FcPatternAddString(Renamed, FC_FAMILY,
                              reinterpret_cast<const FcChar8*>(Names[StandIn.Family]))) {
        FcPatternDestroy(Renamed);
        continue;
      }
      Set.fonts[Index] = Renamed;
      FcPatternDestroy(Font);
      Named = true;
    }
    return Named;
  }
  return false;
}

void NameStandIns(FcFontSet& Set) {
  std::vector<TNames> Fonts(static_cast<std::size_t>(Set.nfont));
  TNames Present = 0;
  for (int Index = 0; Index < Set.nfont; ++Index)
    Present |= Fonts[Index] = NamesOf(Set.fonts[Index]);
  MsSansSerifNamed =
      Name(Set, Fonts, Present, {MsSansSerif, {MicrosoftSansSerif, NimbusSansNarrow}});
  Name(Set, Fonts, Present, {Arial, {NimbusSans}});
}

bool Substitute() {
  // Where the faces were not chosen before the application object, Qt is given the stand-ins as
  // substitutes.
  if (MsSansSerifNamed)
    return true;
  const QStringList StandIns{QString::fromLatin1(Names[MicrosoftSansSerif]),
                             QString::fromLatin1(Names[NimbusSansNarrow])};
  QFont::insertSubstitutions(QString::fromLatin1(Names[MsSansSerif]), StandIns);
  return true;
}

} // namespace

void ChooseFaces() {
  FcConfig* Config = FcInitLoadConfigAndFonts();
  if (!Config)
    return;
  if (FcFontSet* Fonts = FcConfigGetFonts(Config, FcSetSystem)) {
    DropTypeOneTwins(*Fonts);
    NameStandIns(*Fonts);
  }
  // The configuration becomes the one Qt finds; SetCurrent holds its own reference.
  FcConfigSetCurrent(Config);
  FcConfigDestroy(Config);
}

void InstallStandInFonts() {
  // Once for the whole program, however many windows it makes.
  static const bool Installed = Substitute();
  Q_UNUSED(Installed);
}
