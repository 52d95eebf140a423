#include "vcl/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <initializer_list>
#include <limits>
#include <memory>

namespace {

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

struct TFontSetDeleter {
  void operator()(FcFontSet* Set) const { FcFontSetDestroy(Set); }
};
using TFontSet = std::unique_ptr<FcFontSet, TFontSetDeleter>;

// The weight, slant, format and foundry of each face of Family, from the font set fontconfig
// holds: no file is read.
TFontSet FacesOf(const char* Family) {
  FcPattern* Pattern =
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, Family, static_cast<char*>(nullptr));
  FcObjectSet* Objects =
      FcObjectSetBuild(FC_WEIGHT, FC_SLANT, FC_FONTFORMAT, FC_FOUNDRY, static_cast<char*>(nullptr));
  TFontSet Set(Pattern && Objects ? FcFontList(nullptr, Pattern, Objects) : nullptr);
  if (Objects)
    FcObjectSetDestroy(Objects);
  if (Pattern)
    FcPatternDestroy(Pattern);
  return Set;
}

QString Text(const FcPattern* Face, const char* Object) {
  FcChar8* Value = nullptr;
  if (FcPatternGetString(Face, Object, 0, &Value) != FcResultMatch)
    return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(Value));
}

int Number(const FcPattern* Face, const char* Object, int Otherwise) {
  int Value = Otherwise;
  FcPatternGetInteger(Face, Object, 0, &Value);
  return Value;
}

} // namespace

TStandIns::TStandIns() {
  // Qt names a family apart for each foundry that has faces of it ("Nimbus Sans [UKWN]").
  QStringList Installed = QFontDatabase::families();
  for (QString& Family : Installed)
    Family = Family.section(QStringLiteral(" ["), 0, 0);
  for (const TWanted& Family : Wanted) {
    const auto Found =
        std::find_if(Family.Installed.begin(), Family.Installed.end(), [&](const char* Name) {
          return Installed.contains(QLatin1String(Name), Qt::CaseInsensitive);
        });
    TStandIn StandIn{QString::fromLatin1(Family.Asked), {}, {}};
    if (Found != Family.Installed.end()) {
      StandIn.Family = QString::fromUtf8(*Found);
      if (const TFontSet Set = FacesOf(*Found))
        for (int Index = 0; Index < Set->nfont; ++Index) {
          const FcPattern* Face = Set->fonts[Index];
          StandIn.Faces.push_back({FcWeightToOpenType(Number(Face, FC_WEIGHT, FC_WEIGHT_REGULAR)),
                                   Number(Face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN,
                                   Text(Face, FC_FONTFORMAT) == QLatin1String("Type 1"),
                                   Text(Face, FC_FOUNDRY)});
        }
    } else if (Family.Otherwise) {
      StandIn.Family = QString::fromLatin1(Family.Otherwise);
    } else {
      continue;
    }
    FStandIns.push_back(std::move(StandIn));
  }
}

QString TStandIns::FaceFor(const TStandIn& StandIn, int Weight, bool Italic) {
  // The faces Qt takes for this weight: those of the nearest weight with the same slant.
  int Nearest = std::numeric_limits<int>::max();
  for (const TFace& Face : StandIn.Faces)
    if (Face.Italic == Italic)
      Nearest = std::min(Nearest, std::abs(Face.Weight - Weight));
  bool TypeOne = false;
  const TFace* Other = nullptr;
  for (const TFace& Face : StandIn.Faces) {
    if (Face.Italic != Italic || std::abs(Face.Weight - Weight) != Nearest)
      continue;
    if (Face.TypeOne)
      TypeOne = true;
    else if (!Other)
      Other = &Face;
  }
  // Qt offers a family's faces by foundry, and the URW files name a foundry of their own in
  // each format: naming the other format's foundry leaves the Type 1 twin out.
  if (TypeOne && Other && !Other->Foundry.isEmpty())
    return StandIn.Family + QStringLiteral(" [") + Other->Foundry + QLatin1Char(']');
  return StandIn.Family;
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
    const QString Face = FaceFor(StandIn, Font.weight(), Font.italic());
    if (Face != Font.family()) {
      Font.setFamilies({Face});
      Widget->setFont(Font);
    }
    return;
  }
}
