#include "Printing.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <stdexcept>

namespace {

// A job on a printer of the system. It counts as spooling from its start until the print
// server has taken the whole document, which Qt does when the painter ends.
class TSystemPrintJob final : public TPrintJob {
public:
  TSystemPrintJob(const QPrinterInfo& Printer, bool& Spooling)
      : FPrinter(Printer, QPrinter::HighResolution), FSpooling(Spooling) {}

  TSystemPrintJob(const TSystemPrintJob&) = delete;
  TSystemPrintJob& operator=(const TSystemPrintJob&) = delete;

  // Qt cannot take back a job it has begun: ending the painter, here or in End(), hands it over.
  ~TSystemPrintJob() override { FSpooling = false; }

  bool Begin() {
    // Qt falls back to writing a PDF file when the printer is unknown to it: that is no job.
    if (!FPrinter.isValid() || FPrinter.outputFormat() != QPrinter::NativeFormat)
      return false;
    FPrinter.setDocName(QString());
    // Qt keeps margins of its own inside what the printer can print; the page starts where the
    // printer's printable area does.
    FPrinter.setPageMargins(FPrinter.pageLayout().minimumMargins(), FPrinter.pageLayout().units());
    if (!FPainter.begin(&FPrinter))
      return false;
    // Lossless, so that text in the picture does not blur as it would in Qt's JPEG.
    FPainter.setRenderHint(QPainter::LosslessImageRendering);
    FSpooling = true;
    return true;
  }

  QPainter& Page() override { return FPainter; }

  void End() override {
    FPainter.end();
    FSpooling = false;
  }

private:
  QPrinter FPrinter;
  QPainter FPainter;
  bool& FSpooling;
};

class TSystemPrinters final : public TPrinterSeam {
public:
  QString DefaultPrinter() override {
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull() || !QPrinterInfo::availablePrinterNames().contains(Default.printerName()))
      return {};
    return Default.printerName();
  }

  bool Spooling() override { return FSpooling; }

  std::unique_ptr<TPrintJob> BeginJob(const QString& Printer) override {
    const QPrinterInfo Info = QPrinterInfo::printerInfo(Printer);
    if (Info.isNull())
      return nullptr;
    auto Job = std::make_unique<TSystemPrintJob>(Info, FSpooling);
    if (!Job->Begin())
      return nullptr;
    return Job;
  }

private:
  bool FSpooling = false;
};

} // namespace

TPrinterSeam& SystemPrinters() {
  static TSystemPrinters Printers;
  return Printers;
}

void PrintFormClientArea(QWidget& ClientArea, TPrinterSeam& Printers) {
  if (Printers.Spooling())
    throw std::runtime_error("Printing in progress");
  const QString Printer = Printers.DefaultPrinter();
  if (Printer.isEmpty())
    throw std::runtime_error("There is no default printer currently selected");

  const QPixmap Picture = ClientArea.grab();
  const std::unique_ptr<TPrintJob> Job = Printers.BeginJob(Printer);
  if (!Job)
    throw std::runtime_error("Printer selected is not valid");

  // Printer dots per screen pixel on each axis, so that the picture keeps its size in inches.
  QPainter& Page = Job->Page();
  const double ScaleX = double(Page.device()->logicalDpiX()) / ClientArea.logicalDpiX();
  const double ScaleY = double(Page.device()->logicalDpiY()) / ClientArea.logicalDpiY();
  Page.drawPixmap(QRectF(0, 0, ClientArea.width() * ScaleX, ClientArea.height() * ScaleY), Picture,
                  QRectF(Picture.rect()));
  Job->End();
}
