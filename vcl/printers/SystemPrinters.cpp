// The printers of the system, reached through Qt Print Support and the print service. Built as
// a module of its own, loaded at the first print (Printing.cpp), so that neither library is
// loaded while nothing is printed.
#include "vcl/PrinterSeam.h"
#include "vcl/printers/PrintService.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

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

  // Qt hands the document over as its painter ends and keeps quiet about the answer; the print
  // service remembers it as this thread's last request.
  bool End() override {
    FPainter.end();
    FSpooling = false;
    return LastRequestSucceeded();
  }

private:
  QPrinter FPrinter;
  QPainter FPainter;
  bool& FSpooling;
};

class TSystemPrinters final : public TPrinterSeam {
public:
  QString DefaultPrinter() override {
    // Qt's own questions to the print server wait as long as it takes: ask it first, with a
    // bound, whether it answers at all.
    if (!PrintServerAnswers())
      return {};
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull() || !QPrinterInfo::availablePrinterNames().contains(Default.printerName()))
      return {};
    return Default.printerName();
  }

  bool Spooling() override { return FSpooling; }

  std::unique_ptr<TPrintJob> BeginJob(const QString& Printer) override {
    // Qt would start a job the printer then refuses, and report nothing.
    if (!AcceptsJobs(Printer.toStdString()))
      return nullptr;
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

extern "C" __attribute__((visibility("default"))) TPrinterSeam* VclSystemPrinters() {
  static TSystemPrinters Printers;
  return &Printers;
}
