#include "Form.h"

#include "DialogKeys.h"
#include "Fonts.h"
#include "Placement.h"
#include "Scaling.h"

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

TForm::TForm(QWidget* Parent)
    : QMainWindow(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  InstallStandInFonts();
  new TDialogKeys(this);
}

void TForm::Loaded() {
  const TScale Scale = ScaleBetween(FPixelsPerInch, qRound(screen()->logicalDotsPerInchY()));
  ApplyFontHeights(this, Scale);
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
