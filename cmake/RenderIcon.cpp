// Renders a program's SVG icon to a square PNG for the icon theme:
//   RenderIcon SVG SIZE PNG

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int ArgC, char** ArgV) {
  if (ArgC != 4) {
    std::fprintf(stderr, "usage: RenderIcon SVG SIZE PNG\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication Application(ArgC, ArgV);
  QSvgRenderer Svg(QString::fromLocal8Bit(ArgV[1]));
  const int Size = QByteArray(ArgV[2]).toInt();
  if (!Svg.isValid() || Size <= 0) {
    std::fprintf(stderr, "RenderIcon: cannot render %s at %s pixels\n", ArgV[1], ArgV[2]);
    return 1;
  }
  QImage Image(Size, Size, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter Painter(&Image);
  Svg.render(&Painter);
  Painter.end();
  return Image.save(QString::fromLocal8Bit(ArgV[3]), "PNG") ? 0 : 1;
}
