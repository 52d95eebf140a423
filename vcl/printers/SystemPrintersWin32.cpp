// The printers of Windows, reached through Qt's Windows print support and the spooler. Built as
// a module of its own, loaded at the first print (Printing.cpp).
#include "vcl/PrinterSeam.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>
#include <vector>
#include <windows.h>
#include <winspool.h>

namespace {

// Whether the spooler answers: it lists its local printers, none perhaps, and fails when it is
// not running.
bool SpoolerAnswers() {
  DWORD Needed = 0, Count = 0;
  return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &Needed, &Count) ||
         GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

struct TPrinterClose {
  void operator()(HANDLE Printer) const { ClosePrinter(Printer); }
};

// Whether the spooler takes jobs for the printer: not for one being deleted or out of its reach;
// a paused one keeps what it is given.
bool AcceptsJobs(const QString& Printer) {
  std::wstring Name = Printer.toStdWString();
  HANDLE Handle = nullptr;
  if (!OpenPrinterW(Name.data(), &Handle, nullptr))
    return false;
  const std::unique_ptr<void, TPrinterClose> Opened(Handle);
  DWORD Needed = 0;
  GetPrinterW(Handle, 2, nullptr, 0, &Needed);
  std::vector<BYTE> Buffer(Needed);
  if (Needed == 0 || !GetPrinterW(Handle, 2, Buffer.data(), Needed, &Needed))
    return false;
  const auto* Info = reinterpret_cast<const PRINTER_INFO_2W*>(Buffer.data());
  return !(Info->Status & (PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_NOT_AVAILABLE));
}

class TSystemPrinters final : public TPrinterSeam {
public:
  bool Spooling() override { return FSpooling; }

  // The spooler answers each question at once; the job is its own once Qt has ended the
  // document (EndDoc), which refuses it, if at all, as it begins (StartDoc).
  TPrintOutcome PrintPage(const std::function<void(QPainter&)>& Draw) override {
    const TSpoolingScope Spooling(FSpooling);
    if (!SpoolerAnswers())
      return TPrintOutcome::NotResponding;
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull() || !QPrinterInfo::availablePrinterNames().contains(Default.printerName()))
      return TPrintOutcome::NoDefaultPrinter;
    if (!AcceptsJobs(Default.printerName()))
      return TPrintOutcome::PrinterNotValid;
    QPrinter Printer(Default, QPrinter::HighResolution);
    if (!Printer.isValid() || Printer.outputFormat() != QPrinter::NativeFormat)
      return TPrintOutcome::PrinterNotValid;
    Printer.setDocName(QString());
    // Qt keeps margins of its own inside what the printer can print; the page starts where the
    // printer's printable area does.
    Printer.setPageMargins(Printer.pageLayout().minimumMargins(), Printer.pageLayout().units());
    QPainter Page;
    if (!Page.begin(&Printer))
      return TPrintOutcome::PrinterNotValid;
    // Lossless, so that text in the picture does not blur as it would in Qt's JPEG.
    Page.setRenderHint(QPainter::LosslessImageRendering);
    Draw(Page);
    return Page.end() ? TPrintOutcome::Printed : TPrintOutcome::PrinterNotValid;
  }

private:
  bool FSpooling = false;
};

} // namespace

extern "C" Q_DECL_EXPORT TPrinterSeam* VclSystemPrinters() {
  static TSystemPrinters Printers;
  return &Printers;
}
