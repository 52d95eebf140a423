#pragma once

#include <functional>

class QPainter;

// How a print ended.
enum class TPrintOutcome {
  Printed,          // the print service confirmed the whole document
  NoDefaultPrinter, // none is named, or the one named is not installed
  PrinterNotValid,  // the printer cannot be drawn on, or refused the job or its document
  NotResponding,    // the print service did not answer in time, or went away mid-print
};

// The system's printers as printing sees them, so that a test can stand in for the print server.
class TPrinterSeam {
public:
  virtual ~TPrinterSeam() = default;
  // Whether a print has begun and not ended yet.
  virtual bool Spooling() = 0;
  // Prints one untitled page on the default printer, all of it within one deadline. Draw paints
  // the page: the painter's origin is the top-left corner of the printable area and its device's
  // logical resolution is the printer's. While it waits for the print service it lets the
  // application process its events. Unless the outcome is Printed, no job is left.
  virtual TPrintOutcome PrintPage(const std::function<void(QPainter&)>& Draw) = 0;
};

// Marks a print as spooling for as long as it lasts, however it ends.
class TSpoolingScope {
public:
  explicit TSpoolingScope(bool& Spooling) : FSpooling(Spooling) { FSpooling = true; }
  ~TSpoolingScope() { FSpooling = false; }
  TSpoolingScope(const TSpoolingScope&) = delete;
  TSpoolingScope& operator=(const TSpoolingScope&) = delete;

private:
  bool& FSpooling;
};

// The printers of the system, reached through the print service, whose library is loaded when
// first asked of; throws std::runtime_error when it is not installed.
TPrinterSeam& SystemPrinters();
