#include "vcl/Form.h"

#include "vcl/DialogKeys.h"
#include "vcl/Fonts.h"
#include "vcl/Placement.h"
#include "vcl/Scaling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QScreen>

namespace {

TScale FormScale(const TForm& Form) {
  return ScaleBetween(Form.PixelsPerInch(), qRound(Form.screen()->logicalDotsPerInchY()));
}

// A title, the system menu and a close button; on Windows the thin frame of a fixed-size dialog,
// which Qt leaves resizable however fixed the window's size is, unless told.
constexpr Qt::WindowFlags FormFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
#ifdef Q_OS_WIN
                                      | Qt::MSWindowsFixedSizeDialogHint
#endif
    ;

} // namespace

// While the .ui builds the form. A .ui gives a font's family and weight first and its height
// ("FontHeight") after them; every widget would lay out its text in each font on the way and
// load faces at heights it never shows. So each height is applied the moment it is given, with
// the face that stands in for the family, and the font changes are held back until the form is
// loaded, then told once.
class TForm::TFontSetUp : public QObject {
public:
  explicit TFontSetUp(TForm* Form) : QObject(Form), FForm(Form) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  void Finish() {
    QCoreApplication::instance()->removeEventFilter(this);
    for (const QPointer<QWidget>& Widget : std::as_const(FHeld)) {
      if (!Widget)
        continue;
      QEvent Change(QEvent::FontChange);
      QCoreApplication::sendEvent(Widget, &Change);
    }
    FHeld.clear();
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (!Watched->isWidgetType())
      return false;
    auto* Widget = static_cast<QWidget*>(Watched);
    if (Widget != FForm && !FForm->isAncestorOf(Widget))
      return false;
    if (Event->type() == QEvent::FontChange) {
      if (!FHeld.contains(Widget))
        FHeld.append(Widget);
      return true;
    }
    if (Event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(Event)->propertyName() == "FontHeight") {
      FStandIns.Name(Widget);
      ApplyFontHeight(Widget, FormScale(*FForm));
    }
    return false;
  }

private:
  TForm* FForm;
  TStandIns FStandIns;
  QList<QPointer<QWidget>> FHeld;
};

TForm::TForm(QWidget* Parent) : QMainWindow(Parent, FormFlags), FFontSetUp(new TFontSetUp(this)) {
  new TDialogKeys(this);
}

void TForm::Loaded() {
  const TScale Scale = FormScale(*this);
  // The heights were applied as the .ui gave them; once more here for a design density given
  // after a height.
  ApplyFontHeights(this, Scale);
  if (FFontSetUp) {
    FFontSetUp->Finish();
    delete FFontSetUp;
    FFontSetUp = nullptr;
  }
  ScaleControls(ClientArea(), Scale);
  ClientArea()->setFixedSize(Scale.Apply(FClientWidth), Scale.Apply(FClientHeight));
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
}

void TForm::closeEvent(QCloseEvent* Event) {
  QMainWindow::closeEvent(Event);
  if (Event->isAccepted())
    emit Closed();
}

void TForm::showEvent(QShowEvent* Event) {
  if (!FPlaced) {
    FPlaced = true;
    CentreOnScreen(*this, *screen());
  }
  QMainWindow::showEvent(Event);
}
