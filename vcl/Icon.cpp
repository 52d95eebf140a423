#include "vcl/Icon.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// Reads a picture only when the icon is first drawn at a size it suits: a window icon costs
// nothing at start, and on the offscreen platform nothing at all.
class TPictureIconEngine : public QIconEngine {
public:
  TPictureIconEngine(const QString& Stem, const QList<int>& Pixels)
      : FStem(Stem), FPixels(Pixels) {}

  QPixmap pixmap(const QSize& Size, QIcon::Mode, QIcon::State) override {
    // The smallest picture that covers Size, else the largest, scaled to fit.
    int Chosen = FPixels.isEmpty() ? 0 : FPixels.last();
    for (const int Pixels : FPixels)
      if (Pixels >= qMax(Size.width(), Size.height()) && Pixels < Chosen)
        Chosen = Pixels;
    QPixmap& Picture = FLoaded[Chosen];
    if (Picture.isNull())
      Picture.load(QStringLiteral("%1-%2.png").arg(FStem).arg(Chosen));
    if (Picture.isNull() || Picture.size() == Size)
      return Picture;
    return Picture.scaled(Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    const qreal Ratio = Painter->device()->devicePixelRatio();
    QPixmap Picture = pixmap(Rect.size() * Ratio, Mode, State);
    Picture.setDevicePixelRatio(Ratio);
    Painter->drawPixmap(Rect.topLeft(), Picture);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> Sizes;
    for (const int Pixels : FPixels)
      Sizes.append(QSize(Pixels, Pixels));
    return Sizes;
  }

  QIconEngine* clone() const override { return new TPictureIconEngine(FStem, FPixels); }

private:
  QString FStem;
  QList<int> FPixels; // ascending
  QHash<int, QPixmap> FLoaded;
};

} // namespace

QIcon IconFromPictures(const QString& Stem, const QList<int>& Sizes) {
  QList<int> Pixels;
  for (const int Size : Sizes)
    for (const int Rendered : {Size, 2 * Size})
      if (!Pixels.contains(Rendered))
        Pixels.append(Rendered);
  std::sort(Pixels.begin(), Pixels.end());
  return QIcon(new TPictureIconEngine(Stem, Pixels));
}
