#include "vcl/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <initializer_list>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Debian's layout of a font folder: each package's files in a folder of their format's
// (type1/PACKAGE, opentype/PACKAGE, truetype/PACKAGE), and the Type 1 files the X server is
// given as well in X11/Type1.
const char* const TypeOne[] = {".t1", ".pfb", ".pfa"};
const char* const OtherFormats[] = {".otf", ".ttf"};

struct TListing {
  std::vector<std::string> Files, Folders;
};

// The files and the folders in Folder; none where it is not there.
TListing List(const std::string& Folder) {
  TListing Listing;
  DIR* Entries = opendir(Folder.c_str());
  if (!Entries)
    return Listing;
  while (const dirent* Entry = readdir(Entries)) {
    const std::string Name = Entry->d_name;
    if (Name == "." || Name == "..")
      continue;
    bool Inner = Entry->d_type == DT_DIR;
    struct stat Status {};
    if (Entry->d_type == DT_UNKNOWN || Entry->d_type == DT_LNK)
      Inner = fstatat(dirfd(Entries), Entry->d_name, &Status, 0) == 0 && S_ISDIR(Status.st_mode);
    (Inner ? Listing.Folders : Listing.Files).push_back(Name);
  }
  closedir(Entries);
  return Listing;
}

std::string Extension(const std::string& Name) {
  const std::size_t Dot = Name.rfind('.');
  return Dot == std::string::npos ? std::string() : Name.substr(Dot);
}

template <std::size_t Size>
bool OneOf(const std::string& Extension, const char* const (&Extensions)[Size]) {
  return std::find(std::begin(Extensions), std::end(Extensions), Extension) != std::end(Extensions);
}

// The names fontconfig's globs take as they are: without its wildcards, and safe in XML text.
bool GlobSafe(const std::string& Text) {
  return Text.find_first_of("*?&<>") == std::string::npos;
}

// Globs for the Type 1 files of Folder whose names without extension are among Twins: the
// folder's Type 1 files by extension where every one is a twin and no folder lies below (a glob's
// "*" takes in a "/" too), else each twin by name. A glob is matched against every file and
// folder fontconfig gathers, so the fewer the better.
void AddGlobs(std::string& Globs, const std::string& Folder, const std::set<std::string>& Twins) {
  if (Twins.empty() || !GlobSafe(Folder))
    return;
  const TListing Listing = List(Folder);
  std::set<std::string> Extensions;
  std::vector<std::string> Named;
  bool All = Listing.Folders.empty();
  for (const std::string& Name : Listing.Files) {
    const std::string Format = Extension(Name);
    if (!OneOf(Format, TypeOne))
      continue;
    if (GlobSafe(Name) && Twins.count(Name.substr(0, Name.size() - Format.size()))) {
      Named.push_back(Name);
      Extensions.insert(Format);
    } else {
      All = false;
    }
  }
  for (const std::string& Name :
       All ? std::vector<std::string>(Extensions.begin(), Extensions.end()) : Named)
    Globs += "<glob>" + Folder + (All ? "/*" : "/") + Name + "</glob>";
}

// The rules for the Type 1 twins under one of the configured font folders.
void AddTwinsOf(std::string& Globs, const std::string& Root) {
  std::set<std::string> AllTwins;
  for (const std::string& Package : List(Root + "/type1").Folders) {
    std::set<std::string> Twins;
    for (const char* Format : {"/opentype/", "/truetype/"})
      for (const std::string& Name : List(Root + Format + Package).Files) {
        const std::string Other = Extension(Name);
        if (OneOf(Other, OtherFormats))
          Twins.insert(Name.substr(0, Name.size() - Other.size()));
      }
    AddGlobs(Globs, Root + "/type1/" + Package, Twins);
    AllTwins.merge(Twins);
  }
  AddGlobs(Globs, Root + "/X11/Type1", AllTwins);
}

struct TWanted {
  const char* Asked;
  std::initializer_list<const char*> Installed; // the first found stands in
  const char* Otherwise;                        // or else this one of Qt's; or else none
};

// Where none is installed, Qt looks for the family as named, through fontconfig's fallback sort
// ("Arial" has faces with its metrics configured there). The display's family is nowhere: the
// face such a sort would give it is fontconfig's default sans-serif one, which Qt names "Sans
// Serif" and looks up as it does its own default font.
const TWanted Wanted[] = {
    {"MS Sans Serif", {"MS Sans Serif", "Microsoft Sans Serif", "Nimbus Sans Narrow"}, nullptr},
    {"Arial", {"Arial", "Nimbus Sans"}, nullptr},
    {"DigtalFont", {"DigtalFont"}, "Sans Serif"},
};

} // namespace

void ChooseFaces() {
  FcConfig* Config = FcInitLoadConfig();
  if (!Config)
    return;
  std::string Globs;
  if (FcStrList* Folders = FcConfigGetFontDirs(Config)) {
    while (const FcChar8* Folder = FcStrListNext(Folders))
      AddTwinsOf(Globs, reinterpret_cast<const char*>(Folder));
    FcStrListDone(Folders);
  }
  // Without twins the system's configuration is left to Qt as it is. SetCurrent holds a
  // reference of its own.
  const std::string Rules =
      "<fontconfig><selectfont><rejectfont>" + Globs + "</rejectfont></selectfont></fontconfig>";
  if (!Globs.empty() &&
      FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(Rules.c_str()),
                                     FcTrue) &&
      FcConfigBuildFonts(Config))
    FcConfigSetCurrent(Config);
  FcConfigDestroy(Config);
}

TStandIns::TStandIns() {
  // Qt names a family apart for each foundry that has faces of it ("Nimbus Sans [UKWN]").
  const QStringList Installed = QFontDatabase::families();
  QStringList Plain = Installed;
  for (QString& Family : Plain)
    Family = Family.section(QStringLiteral(" ["), 0, 0);
  for (const TWanted& Family : Wanted) {
    TStandIn StandIn{QString::fromLatin1(Family.Asked), {}, {}};
    for (const char* Name : Family.Installed) {
      for (qsizetype Index = 0; Index < Plain.size(); ++Index)
        if (Plain[Index].compare(QLatin1String(Name), Qt::CaseInsensitive) == 0)
          StandIn.Foundries.push_back({Installed[Index], {}});
      if (!StandIn.Foundries.empty()) {
        StandIn.Family = QString::fromUtf8(Name);
        break;
      }
    }
    if (StandIn.Foundries.size() > 1) {
      for (TFoundry& Foundry : StandIn.Foundries)
        for (const QString& Style : QFontDatabase::styles(Foundry.Family))
          Foundry.Faces.emplace_back(QFontDatabase::weight(Foundry.Family, Style),
                                     QFontDatabase::italic(Foundry.Family, Style));
    } else {
      StandIn.Foundries.clear();
    }
    if (StandIn.Family.isEmpty() && Family.Otherwise)
      StandIn.Family = QString::fromLatin1(Family.Otherwise);
    if (!StandIn.Family.isEmpty())
      FStandIns.push_back(std::move(StandIn));
  }
}

QString TStandIns::FamilyFor(const TStandIn& StandIn, int Weight, bool Italic) {
  // The slant first, then the weight, as Qt chooses among one foundry's faces.
  const TFoundry* Best = nullptr;
  int BestDistance = 0;
  for (const TFoundry& Foundry : StandIn.Foundries)
    for (const auto& [FaceWeight, FaceItalic] : Foundry.Faces) {
      const int Distance = (FaceItalic != Italic ? 1000 : 0) + std::abs(FaceWeight - Weight);
      if (!Best || Distance < BestDistance) {
        Best = &Foundry;
        BestDistance = Distance;
      }
    }
  return Best ? Best->Family : StandIn.Family;
}

void TStandIns::Name(QWidget* Widget) const {
  QFont Font = Widget->font();
  // A font the form has named a stand-in on already is named anew at its own weight: a widget
  // may take the family from its parent and the weight of its own.
  const QString Family = Font.family().section(QStringLiteral(" ["), 0, 0);
  for (const TStandIn& StandIn : FStandIns) {
    if (Family.compare(StandIn.Asked, Qt::CaseInsensitive) != 0 &&
        Family.compare(StandIn.Family, Qt::CaseInsensitive) != 0)
      continue;
    const QString Named = FamilyFor(StandIn, Font.weight(), Font.italic());
    if (Named != Font.family()) {
      Font.setFamilies({Named});
      Widget->setFont(Font);
    }
    return;
  }
}
