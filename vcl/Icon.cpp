#include "Icon.h"

QIcon IconFromPictures(const QString& Stem, const QList<int>& Sizes) {
  QList<int> Rendered;
  for (const int Size : Sizes)
    for (const int Pixels : {Size, 2 * Size})
      if (!Rendered.contains(Pixels))
        Rendered.append(Pixels);
  QIcon Icon;
  for (const int Pixels : Rendered)
    Icon.addFile(QStringLiteral("%1-%2.png").arg(Stem).arg(Pixels), QSize(Pixels, Pixels));
  return Icon;
}
