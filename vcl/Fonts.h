#pragma once

// The faces the windows' fonts come from.

class QWidget;

#ifdef _WIN32
// Windows has "MS Sans Serif" and "Arial" of its own: a layout's family is drawn as it is named.
class TStandIns {
public:
  void Name(QWidget*) const {}
};
#else
#include <QString>
#include <vector>

// The installed families that stand in for the ones the layouts name where those are not
// installed: "MS Sans Serif" (narrow; the layouts were made for its widths) is "Microsoft Sans
// Serif" or else "Nimbus Sans Narrow", "Arial" is "Nimbus Sans", and the display's "DigtalFont"
// the default sans-serif face. Looked up once for a form, before its widgets are given their
// fonts: Qt is then asked for a family it has, and looks for no face by a name nothing answers
// to, nor through a list of substitutes, each of which costs a fallback sort of all faces.
class TStandIns {
public:
  TStandIns();

  // Names on Widget's font the face that stands in for the family it asks for. Where that face
  // is installed both as Type 1 and in another format (the URW faces are also OpenType), the
  // other, which FreeType reads in a fraction of the time; the face and its metrics are the
  // same. A face installed as Type 1 only stays.
  void Name(QWidget* Widget) const;

private:
  struct TFace {
    int Weight; // as QFont gives it
    bool Italic;
    bool TypeOne;
    QString Foundry;
  };
  struct TStandIn {
    QString Asked;  // the family a layout names
    QString Family; // the installed family drawn for it
    std::vector<TFace> Faces;
  };

  static QString FaceFor(const TStandIn& StandIn, int Weight, bool Italic);

  std::vector<TStandIn> FStandIns;
};
#endif
