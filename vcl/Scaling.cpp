#include "vcl/Scaling.h"

#include "vcl/RasterFaces.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace {

// Widgets a control makes for itself are laid out by that control, not by the form.
bool IsControl(const QWidget* Widget) {
  return !Widget->objectName().startsWith(QLatin1String("qt_"));
}

void ScaleChildren(QWidget* Parent, TScale Scale) {
  for (QWidget* Child : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!IsControl(Child))
      continue;
    const QRect Design = Child->geometry();
    Child->setGeometry(Scale.Apply(Design.x()), Scale.Apply(Design.y()),
                       Scale.Apply(Design.width()), Scale.Apply(Design.height()));
    ScaleChildren(Child, Scale);
  }
}

} // namespace

int MulDiv(int Number, int Numerator, int Denominator) {
  const long long Product = static_cast<long long>(Number) * Numerator;
  const long long Half = std::llabs(Denominator) / 2;
  const bool Negative = (Product < 0) != (Denominator < 0);
  const long long Magnitude = (std::llabs(Product) + Half) / std::llabs(Denominator);
  return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

int StandardTextHeight(int PixelsPerInch) {
  return MulDiv(13, PixelsPerInch, 96);
}

TScale ScaleBetween(int DesignPixelsPerInch, int ScreenPixelsPerInch) {
  // A density too small to hold any text would scale by nothing or divide by zero.
  return {std::max(1, StandardTextHeight(ScreenPixelsPerInch)),
          std::max(1, StandardTextHeight(DesignPixelsPerInch))};
}

void ScaleControls(QWidget* Client, TScale Scale) {
  if (Scale.Numerator != Scale.Denominator)
    ScaleChildren(Client, Scale);
}

void ApplyFontHeight(QWidget* Widget, TScale Scale) {
  const QVariant Height = Widget->property("FontHeight");
  if (!Height.isValid())
    return;
  QFont Font = Widget->font();
  Font.setPixelSize(std::max(1, Scale.Apply(Height.toInt())));
  Widget->setFont(AsWindowsMatches(Font));
}

void ApplyFontHeights(QWidget* Root, TScale Scale) {
  // Each widget before the ones it lies in (findChildren lists those first): a widget's own height
  // is then set once, and its parent's new height, set later, no longer reaches it. Root first
  // would lay out the text of every widget below it at Root's height, then again at its own.
  const QList<QWidget*> Widgets = Root->findChildren<QWidget*>();
  for (auto Widget = Widgets.rbegin(); Widget != Widgets.rend(); ++Widget)
    ApplyFontHeight(*Widget, Scale);
  ApplyFontHeight(Root, Scale);
}
