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

  ~TSystemPrintJob() override {
    if (FPainter.isActive()) {
      FPrinter.abort();
      FPainter.end();
    }
    FSpooling = false;
  }

  // Qt falls back to writing a PDF file when the printer is unknown to it: that is not a job.
  bool Begin() {
    FPrinter.setDocName(QString());
    if (!FPrinter.isValid() || FPrinter.outputFormat() != QPrinter::NativeFormat)
      return false;
    FSpooling = FPainter.begin(&FPrinter);
    return FSpooling;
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
