// Renders one of our SVG drawings at build time: to a square PNG for the icon theme and the
// resources, or to a Windows icon file holding it at several sizes, for the .exe.
//   RenderIcon SVG SIZE PNG
//   RenderIcon SVG SIZE,SIZE,... ICO

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

QImage Render(QSvgRenderer& Svg, int Size) {
  QImage Image(Size, Size, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter Painter(&Image);
  Svg.render(&Painter);
  return Image;
}

void AppendLittleEndian(QByteArray& Bytes, quint32 Value, int Size) {
  for (int Byte = 0; Byte < Size; ++Byte)
    Bytes.append(char((Value >> (8 * Byte)) & 0xFF));
}

// An icon file whose pictures are PNGs, as Windows reads them since Vista: a header, one entry
// per picture (a width or height of 256 is written as 0), then the pictures.
bool SaveIcon(QSvgRenderer& Svg, const QList<int>& Sizes, const QString& Path) {
  QList<QByteArray> Pictures;
  for (const int Size : Sizes) {
    QBuffer Png;
    Png.open(QIODevice::WriteOnly);
    if (!Render(Svg, Size).save(&Png, "PNG"))
      return false;
    Pictures.append(Png.data());
  }
  QByteArray Bytes;
  AppendLittleEndian(Bytes, 0, 2);
  AppendLittleEndian(Bytes, 1, 2);
  AppendLittleEndian(Bytes, quint32(Sizes.size()), 2);
  quint32 Offset = 6 + 16 * quint32(Sizes.size());
  for (qsizetype Index = 0; Index < Sizes.size(); ++Index) {
    const quint32 Side = Sizes[Index] >= 256 ? 0 : quint32(Sizes[Index]);
    AppendLittleEndian(Bytes, Side, 1);
    AppendLittleEndian(Bytes, Side, 1);
    AppendLittleEndian(Bytes, 0, 2);  // no palette
    AppendLittleEndian(Bytes, 1, 2);  // planes
    AppendLittleEndian(Bytes, 32, 2); // bits per pixel
    AppendLittleEndian(Bytes, quint32(Pictures[Index].size()), 4);
    AppendLittleEndian(Bytes, Offset, 4);
    Offset += quint32(Pictures[Index].size());
  }
  for (const QByteArray& Picture : Pictures)
    Bytes.append(Picture);
  QFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

} // namespace

int main(int ArgC, char** ArgV) {
  if (ArgC != 4) {
    std::fprintf(stderr, "usage: RenderIcon SVG SIZE PNG | RenderIcon SVG SIZE,SIZE,... ICO\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(ArgC, ArgV);
  QSvgRenderer Svg(QString::fromLocal8Bit(ArgV[1]));
  QList<int> Sizes;
  for (const QByteArray& Text : QByteArray(ArgV[2]).split(','))
    Sizes.append(Text.toInt());
  const QString Output = QString::fromLocal8Bit(ArgV[3]);
  const bool Icon = Output.endsWith(QStringLiteral(".ico"));
  // An icon file's entries hold sizes up to 256.
  const int Largest = Icon ? 256 : INT_MAX;
  const bool SizesFit = std::all_of(Sizes.begin(), Sizes.end(),
                                    [Largest](int Size) { return Size > 0 && Size <= Largest; });
  if (!Svg.isValid() || !SizesFit || (!Icon && Sizes.size() != 1)) {
    std::fprintf(stderr, "RenderIcon: cannot render %s at %s pixels\n", ArgV[1], ArgV[2]);
    return 1;
  }
  if (Icon)
    return SaveIcon(Svg, Sizes, Output) ? 0 : 1;
  return Render(Svg, Sizes.first()).save(Output, "PNG") ? 0 : 1;
}
