// Prints the face each font the windows ask for is drawn with on this display, as the layer gives
// it to their controls, one line each after a line with the display's scale:
//   scale 1.5
//   MS Sans Serif 8 px bold: Liberation Sans Narrow Bold 11 px
// The face is the one in the font file drawn (its naming table), not the family asked for; a
// raster font, which has no naming table, shows as its family and "(raster)".
#include "vcl/RasterFaces.h"

#include <QApplication>
#include <QFontInfo>
#include <QRawFont>
#include <QScreen>
#include <QTextStream>
#include <QtEndian>

namespace {

// The Windows (platform 3, Unicode) entry of Id in a naming table, or empty.
QString NameEntry(const QByteArray& Table, int Id) {
  const auto Word = [&Table](qsizetype At) {
    return At + 2 <= Table.size()
               ? qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(Table.constData() + At))
               : 0;
  };
  const int Count = Word(2);
  const int Strings = Word(4);
  for (int Record = 0; Record < Count; ++Record) {
    const qsizetype At = 6 + 12 * qsizetype(Record);
    if (Word(At) != 3 || Word(At + 6) != Id)
      continue;
    const qsizetype Start = Strings + Word(At + 10);
    const int Length = Word(At + 8);
    if (Start + Length > Table.size())
      return {};
    QString Text;
    for (int Index = 0; Index < Length / 2; ++Index)
      Text += QChar(Word(Start + 2 * Index));
    return Text;
  }
  return {};
}

QString DrawnFace(const QFont& Font) {
  const QRawFont Raw = QRawFont::fromFont(Font);
  const QByteArray Names = Raw.fontTable("name");
  const QString Family = NameEntry(Names, 1);
  if (Family.isEmpty())
    return QStringLiteral("%1 (raster)").arg(QFontInfo(Font).family());
  return QStringLiteral("%1 %2").arg(Family, NameEntry(Names, 2));
}

} // namespace

int main(int Count, char** Arguments) {
  QApplication Application(Count, Arguments);
  QTextStream Out(stdout);
  Out << "scale " << QGuiApplication::primaryScreen()->devicePixelRatio() << '\n';
  // The heights the two windows ask "MS Sans Serif" for at 96 pixels per inch, and their "Arial".
  const struct {
    const char* Family;
    int Pixels;
    bool Bold;
  } Requests[] = {{"MS Sans Serif", 8, true},  {"MS Sans Serif", 11, false},
                  {"MS Sans Serif", 11, true}, {"MS Sans Serif", 12, true},
                  {"MS Sans Serif", 13, true}, {"MS Sans Serif", 15, true},
                  {"MS Sans Serif", 16, true}, {"Arial", 16, true}};
  for (const auto& Request : Requests) {
    QFont Font(QString::fromLatin1(Request.Family));
    Font.setPixelSize(Request.Pixels);
    Font.setBold(Request.Bold);
    const QFont Drawn = AsWindowsMatches(Font);
    Out << Request.Family << ' ' << Request.Pixels << " px" << (Request.Bold ? " bold" : "") << ": "
        << DrawnFace(Drawn) << ' ' << QFontInfo(Drawn).pixelSize() << " px\n";
  }
  return 0;
}
