#include "Icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon IconAtSizes(const QString& SvgFile, const QList<int>& Sizes) {
  QSvgRenderer Renderer(SvgFile);
  QIcon Icon;
  for (const int Size : Sizes) {
    QPixmap Picture(Size, Size);
    Picture.fill(Qt::transparent);
    QPainter Painter(&Picture);
    Renderer.render(&Painter);
    Painter.end();
    Icon.addPixmap(Picture);
  }
  return Icon;
}
