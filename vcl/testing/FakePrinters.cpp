#include "vcl/testing/FakePrinters.h"

#include <QPainter>

// Its page is the printable area of a sheet 8 by 10 inches. The page is drawn for every print
// the printer can be drawn on, and kept when the print succeeds.
TPrintOutcome TFakePrinters::PrintPage(const TPagePicture& Picture) {
  ++Prints;
  FPrinting = true;
  QImage Page(8 * DpiX, 10 * DpiY, QImage::Format_RGB32);
  Page.fill(Qt::white);
  Page.setDotsPerMeterX(qRound(DpiX / 0.0254));
  Page.setDotsPerMeterY(qRound(DpiY / 0.0254));
  if (Outcome != TPrintOutcome::NoDefaultPrinter) {
    QPainter Painter(&Page);
    DrawPagePicture(Painter, Picture);
  }
  if (WhilePrinting)
    WhilePrinting();
  FPrinting = false;
  if (Outcome == TPrintOutcome::Printed)
    PrintedPages.push_back(Page);
  return Outcome;
}
