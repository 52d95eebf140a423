#pragma once

// The faces the windows' fonts come from.

class QWidget;

#ifdef _WIN32
// Windows has "MS Sans Serif" and "Arial" of its own: nothing stands in for them, though "MS Sans
// Serif" is drawn through its scalable twin at its strikes' heights (RasterFaces.h).
class TStandIns {
public:
  void Name(QWidget*) const {}
};
inline void ChooseFaces() {}
#else
#include <QString>
#include <utility>
#include <vector>

// Before the application object exists: fontconfig's configuration for the process, the
// system's own with a rule that leaves out each Type 1 file whose package installs the same
// file in another format too (the URW faces are also OpenType, which FreeType reads in a
// fraction of the time; face and metrics are the same). A Type 1 file without such a twin stays.
// The twins are found by their files' names in the few folders that hold Type 1 files, not in
// fontconfig's caches, which the configuration then reads once.
void ChooseFaces();

// The installed families that stand in for the ones the layouts name where those are not
// installed: "MS Sans Serif" (narrow; the layouts were made for its widths) is "Microsoft Sans
// Serif" or else "Nimbus Sans Narrow", "Arial" is "Nimbus Sans", and the display's "DigtalFont"
// the default sans-serif face. Looked up once for a form, before its widgets are given their
// fonts: Qt is then asked for a family it has, and looks for no face by a name nothing answers
// to, nor through a list of substitutes, each of which costs a fallback sort of all faces.
class TStandIns {
public:
  TStandIns();

  // Names on Widget's font the family that stands in for the one it asks for. Where Qt has that
  // family's faces from more than one foundry (the URW OpenType files name "UKWN" the foundry of
  // some faces and "URW" of others; a face installed as Type 1 only has a foundry of its own),
  // the foundry with the face of the font's slant and nearest its weight: Qt takes the first
  // foundry whatever the weight.
  void Name(QWidget* Widget) const;

private:
  struct TFoundry {
    QString Family; // as Qt names it, the foundry with it ("Nimbus Sans [UKWN]")
    std::vector<std::pair<int, bool>> Faces; // weight as QFont gives it, italic
  };
  struct TStandIn {
    QString Asked;                   // the family a layout names
    QString Family;                  // the installed family drawn for it
    std::vector<TFoundry> Foundries; // none where Qt has it from one foundry
  };

  static QString FamilyFor(const TStandIn& StandIn, int Weight, bool Italic);

  std::vector<TStandIn> FStandIns;
};
#endif
