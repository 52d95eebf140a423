// The faces that stand in for the families the layouts name, chosen from a small folder of fonts
// of the test's own, laid out as Debian lays out the system's: Type 1 files with a twin of the
// same name in another format of their package's, in the package's folder and in the X server's,
// one without, and a face that stands in for no family, which draws what the stand-ins lack.

#include "vcl/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QWidget>
#include <fontconfig/fontconfig.h>

namespace {

struct TFont {
  const char* Source; // the system's own file, copied when the test starts
  const char* Folder; // where in the test's folder
};
const TFont Fonts[] = {
    {"/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Regular.otf", "opentype/urw-base35"},
    {"/usr/share/fonts/type1/urw-base35/NimbusSansNarrow-Regular.t1", "type1/urw-base35"},
    {"/usr/share/fonts/X11/Type1/NimbusSansNarrow-Regular.pfb", "X11/Type1"},
    {"/usr/share/fonts/type1/urw-base35/NimbusSansNarrow-Bold.t1", "type1/urw-base35"},
    {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf", "opentype/urw-base35"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu"},
};

QString FacesFolder;

// Fontconfig's configuration for the process: those files only, with their cache beside them.
bool MakeFixture(const QTemporaryDir& Folder) {
  FacesFolder = Folder.filePath(QStringLiteral("fonts"));
  for (const TFont& Font : Fonts) {
    const QString Source = QString::fromLatin1(Font.Source);
    const QString Target = FacesFolder + QLatin1Char('/') + QLatin1String(Font.Folder);
    if (!QDir().mkpath(Target) ||
        !QFile::copy(Source, Target + QLatin1Char('/') + QFileInfo(Source).fileName())) {
      qWarning("cannot copy %s", Font.Source);
      return false;
    }
  }
  QFile Config(Folder.filePath(QStringLiteral("fonts.conf")));
  if (!Config.open(QIODevice::WriteOnly))
    return false;
  Config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                              "<cachedir>%2</cachedir></fontconfig>\n")
                   .arg(FacesFolder, Folder.filePath(QStringLiteral("cache")))
                   .toUtf8());
  Config.close();
  return qputenv("FONTCONFIG_FILE", Config.fileName().toLocal8Bit());
}

// A widget's font as a layout gives it, once the layer has named the stand-in on it.
QFont Named(const QString& Family, bool Bold) {
  QWidget Widget;
  QFont Font(Family);
  Font.setPixelSize(13);
  Font.setBold(Bold);
  Widget.setFont(Font);
  TStandIns().Name(&Widget);
  return Widget.font();
}

} // namespace

class TFontsTest : public QObject {
  Q_OBJECT

private slots:
  // What fontconfig offers the process, by file: each Type 1 file with a twin left out.
  void TheTypeOneFilesWithATwinAreLeftOut() {
    QStringList Offered;
    const FcFontSet* Set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    for (int Index = 0; Set && Index < Set->nfont; ++Index) {
      FcChar8* File = nullptr;
      if (FcPatternGetString(Set->fonts[Index], FC_FILE, 0, &File) == FcResultMatch)
        Offered
            << QDir(FacesFolder).relativeFilePath(QString::fromUtf8(reinterpret_cast<char*>(File)));
    }
    Offered.sort();
    QCOMPARE(Offered,
             QStringList({QStringLiteral("opentype/urw-base35/NimbusSans-Regular.otf"),
                          QStringLiteral("opentype/urw-base35/NimbusSansNarrow-Regular.otf"),
                          QStringLiteral("truetype/dejavu/DejaVuSans.ttf"),
                          QStringLiteral("type1/urw-base35/NimbusSansNarrow-Bold.t1")}));
  }

  void TheStandInsFaceIsTheOtherFormatsWhereItHasOne_data() {
    QTest::addColumn<QString>("Family");
    QTest::addColumn<bool>("Bold");
    QTest::addColumn<QString>("StandIn");
    QTest::addColumn<QString>("Style");
    QTest::addColumn<bool>("OpenType");
    QTest::newRow("a Type 1 face with an OpenType twin")
        << "MS Sans Serif" << false << "Nimbus Sans Narrow"
        << "Regular" << true;
    QTest::newRow("a Type 1 face without one, not the other face made bold")
        << "MS Sans Serif" << true << "Nimbus Sans Narrow"
        << "Bold" << false;
    QTest::newRow("an OpenType face alone") << "Arial" << false << "Nimbus Sans"
                                            << "Regular" << true;
  }
  void TheStandInsFaceIsTheOtherFormatsWhereItHasOne() {
    QFETCH(QString, Family);
    QFETCH(bool, Bold);
    QFETCH(QString, StandIn);
    QFETCH(QString, Style);
    QFETCH(bool, OpenType);
    const QRawFont Face = QRawFont::fromFont(Named(Family, Bold));
    // Qt names the foundry where the family has faces from more than one ("Nimbus Sans [UKWN]").
    QCOMPARE(Face.familyName().section(QStringLiteral(" ["), 0, 0), StandIn);
    QCOMPARE(Face.styleName(), Style);
    // A Type 1 face has no tables; an OpenType one has its outlines in "CFF ".
    QCOMPARE(!Face.fontTable("CFF ").isEmpty(), OpenType);
  }

  // Typed text keeps every character: what the stand-in lacks is drawn from another face.
  void ACharacterTheStandInLacksComesFromAnotherFace() {
    const char32_t Snowman = 0x2603; // in DejaVu Sans, not in the URW faces
    QTextLayout Layout(QStringLiteral("a") + QString::fromUcs4(&Snowman, 1),
                       Named(QStringLiteral("MS Sans Serif"), false));
    Layout.beginLayout();
    Layout.createLine();
    Layout.endLayout();
    QStringList Drawn;
    for (const QGlyphRun& Run : Layout.glyphRuns()) {
      QVERIFY(!Run.glyphIndexes().contains(0));
      Drawn << Run.rawFont().familyName().section(QStringLiteral(" ["), 0, 0);
    }
    Drawn.sort(); // glyphRuns() gives the runs in no order
    QCOMPARE(Drawn,
             QStringList({QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans Narrow")}));
  }
};

int main(int ArgC, char** ArgV) {
  const QTemporaryDir Folder;
  if (!Folder.isValid() || !MakeFixture(Folder))
    return 1;
  ChooseFaces();
  QApplication Application(ArgC, ArgV);
  TFontsTest Test;
  return QTest::qExec(&Test, ArgC, ArgV);
}

#include "FontsTest.moc"
