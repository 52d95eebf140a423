// The application object the programs make: its title, the names the desktop and a screen
// reader know it by, the faces its fonts come from, and that closing the main window ends the
// message loop with exit code 0 even while another window is still open.

#include "vcl/Application.h"

#include "vcl/Form.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif
#include <string>
#include <tuple>
#include <vector>

namespace {

TApplication* Application = nullptr;

#ifndef _WIN32
struct TFace {
  std::string Family, Style, Format, File;
  bool operator==(const TFace&) const = default;
  bool operator<(const TFace& Other) const {
    return std::tie(Family, Style, Format, File) <
           std::tie(Other.Family, Other.Style, Other.Format, Other.File);
  }
};

std::string Text(const FcPattern* Font, const char* Object) {
  FcChar8* Value = nullptr;
  if (FcPatternGetString(Font, Object, 0, &Value) != FcResultMatch)
    return {};
  return reinterpret_cast<const char*>(Value);
}

// Family, style, format and file of each face the configuration offers, sorted.
std::vector<TFace> Faces(FcConfig* Config) {
  std::vector<TFace> Result;
  const FcFontSet* Set = FcConfigGetFonts(Config, FcSetSystem);
  for (int Index = 0; Set && Index < Set->nfont; ++Index) {
    const FcPattern* Font = Set->fonts[Index];
    Result.push_back({Text(Font, FC_FAMILY), Text(Font, FC_STYLE), Text(Font, FC_FONTFORMAT),
                      Text(Font, FC_FILE)});
  }
  std::sort(Result.begin(), Result.end());
  return Result;
}

#endif

} // namespace

class TApplicationTest : public QObject {
  Q_OBJECT

private slots:
  void TheTitleIsTheProgramsName() {
    QCOMPARE(ApplicationTitle(), QStringLiteral("vcl_applicationtest"));
  }

  void TheDesktopKnowsItByItsMenuEntry() {
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("cz.dpsnastroje.Probe"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cz.dpsnastroje.Probe"));
  }

  void AScreenReaderSaysItsTitle() {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(Interface);
    QCOMPARE(Interface->role(), QAccessible::Application);
    QCOMPARE(Interface->text(QAccessible::Name), ApplicationTitle());
    QCOMPARE(Interface->text(QAccessible::Description), QCoreApplication::applicationFilePath());
  }

#ifdef _WIN32
  void TheWindowsFamiliesAreTheSystemsOwn() {
    QSKIP("Windows has \"MS Sans Serif\" and \"Arial\" of its own: no faces stand in for them, "
          "and Wine's say nothing of Windows'");
  }
#else
  void EachFaceIsOfferedOnceTypeOneOnlyWithoutAnotherFormat() {
    FcConfig* System = FcInitLoadConfigAndFonts();
    QVERIFY(System);
    const std::vector<TFace> Installed = Faces(System);
    FcConfigDestroy(System);
    std::vector<TFace> Expected;
    for (const TFace& Face : Installed) {
      const bool Twin = std::any_of(Installed.begin(), Installed.end(), [&](const TFace& Other) {
        return Other.Family == Face.Family && Other.Style == Face.Style && Other.Format != "Type 1";
      });
      if (Face.Format != "Type 1" || !Twin)
        Expected.push_back(Face);
    }
    QVERIFY(Expected.size() < Installed.size()); // the stand-ins are installed as both
    QVERIFY(Faces(FcConfigGetCurrent()) == Expected);
  }

  void TheWindowsFamiliesAreTheirStandInsFromOpenType_data() {
    QTest::addColumn<QString>("Family");
    QTest::addColumn<QString>("StandIn");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Nimbus Sans Narrow";
    QTest::newRow("Arial") << "Arial"
                           << "Nimbus Sans";
  }
  void TheWindowsFamiliesAreTheirStandInsFromOpenType() {
    QFETCH(QString, Family);
    QFETCH(QString, StandIn);
    for (const bool Bold : {false, true}) {
      QFont Font(Family);
      Font.setPixelSize(13);
      Font.setBold(Bold);
      // Qt names the foundry where the family's files give more than one ("Nimbus Sans [UKWN]").
      QCOMPARE(QFontInfo(Font).family().section(QStringLiteral(" ["), 0, 0), StandIn);
      QCOMPARE(QFontInfo(Font).bold(), Bold);
      // A Type 1 face has no tables; an OpenType one has its outlines in "CFF ".
      QVERIFY(!QRawFont::fromFont(Font).fontTable("CFF ").isEmpty());
    }
  }

  // Typed text keeps every character: what the stand-in lacks is drawn from another face.
  void ACharacterTheStandInLacksComesFromAnotherFace() {
    QFont Font(QStringLiteral("MS Sans Serif"));
    Font.setPixelSize(13);
    const char32_t Snowman = 0x2603; // in DejaVu Sans, not in the URW faces
    QTextLayout Layout(QStringLiteral("a") + QString::fromUcs4(&Snowman, 1), Font);
    Layout.beginLayout();
    Layout.createLine();
    Layout.endLayout();
    QStringList Drawn;
    for (const QGlyphRun& Run : Layout.glyphRuns()) {
      QVERIFY(!Run.glyphIndexes().contains(0));
      if (Run.rawFont().supportsCharacter(Snowman))
        Drawn << Run.rawFont().familyName();
    }
    QCOMPARE(Drawn.size(), 1);
    QVERIFY(Drawn.first() != QStringLiteral("Nimbus Sans Narrow"));
  }

#endif

  void ClosingTheMainWindowEndsTheLoopWithZero() {
    TForm MainForm;
    QWidget Other;
    Other.show();
    bool ShownBeforeClosing = false;
    bool OtherOpenWhenClosing = false;
    QTimer::singleShot(0, &MainForm, [&] {
      ShownBeforeClosing = MainForm.isVisible();
      OtherOpenWhenClosing = Other.isVisible();
      MainForm.close();
    });
    // Were the loop to go on while a window is open, this would not return (the test's timeout).
    QCOMPARE(Application->Run(MainForm), 0);
    QVERIFY(ShownBeforeClosing);
    QVERIFY(OtherOpenWhenClosing);
  }
};

int main(int ArgC, char** ArgV) {
  TApplication Program(ArgC, ArgV, {"cz.dpsnastroje.Probe", "Probes the application object."});
  Application = &Program;
  TApplicationTest Test;
  return QTest::qExec(&Test, ArgC, ArgV);
}

#include "ApplicationTest.moc"
