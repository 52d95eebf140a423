#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

// How a print ended.
enum class TPrintOutcome {
  Printed,          // the print service confirmed the whole document
  NoDefaultPrinter, // none is named, or the one named is not installed
  PrinterNotValid,  // the printer cannot be drawn on, or refused the job or its document
  NotResponding,    // the print service did not answer in time, or went away mid-print
};

// What a print puts on its page: the picture of a window as it looked (its device pixel ratio
// giving its size in screen pixels), and the resolution of the screen it was shown on, so that it
// keeps its size in inches on paper.
struct TPagePicture {
  QImage Picture;
  double ScreenDpiX = 96;
  double ScreenDpiY = 96;
};

// Draws Page's picture at the painter's origin, scaled by printer dots per screen pixel on each
// axis: the painter's device has the printer's resolution.
inline void DrawPagePicture(QPainter& Printer, const TPagePicture& Page) {
  const double ScaleX = Printer.device()->logicalDpiX() / Page.ScreenDpiX;
  const double ScaleY = Printer.device()->logicalDpiY() / Page.ScreenDpiY;
  const QSizeF Size = Page.Picture.deviceIndependentSize();
  Printer.drawImage(QRectF(0, 0, Size.width() * ScaleX, Size.height() * ScaleY), Page.Picture,
                    QRectF(Page.Picture.rect()));
}

// The system's printers as printing sees them, so that a test can stand in for the print server.
class TPrinterSeam {
public:
  virtual ~TPrinterSeam() = default;
  // Whether a print has begun and not ended yet.
  virtual bool Spooling() = 0;
  // Prints one untitled page on the default printer, all of it within one deadline: Page's
  // picture at the top-left corner of the printable area, at its on-screen size in inches. While
  // it waits for the print service it lets the application process its events, so handlers run
  // inside it: input to the windows is dropped meanwhile (Printing.cpp), but a timer's or a
  // dialog's handler that prints again finds Spooling() true and is refused before it gets here,
  // so that no two prints are ever under way at once. Unless the outcome is Printed, no job is
  // left.
  virtual TPrintOutcome PrintPage(const TPagePicture& Page) = 0;
};

// The printers of the system, reached through the print service, whose library is loaded when
// first asked of; throws std::runtime_error when it is not installed.
TPrinterSeam& SystemPrinters();
