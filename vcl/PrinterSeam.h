#pragma once

#include <QString>
#include <memory>

class QPainter;

// An open print job and its one page.
class TPrintJob {
public:
  virtual ~TPrintJob() = default;
  // The painter on the page. Its origin is the top-left corner of the printable area and its
  // device's logical resolution is the printer's.
  virtual QPainter& Page() = 0;
  // Ends the page and the job and hands the job over for spooling; false when the print service
  // did not take it, and then no job is left.
  virtual bool End() = 0;
};

// The system's printers as printing sees them, so that a test can stand in for the print server.
class TPrinterSeam {
public:
  virtual ~TPrinterSeam() = default;
  // The default printer's name; empty when the system names none or one that is not installed.
  virtual QString DefaultPrinter() = 0;
  // Whether a job begun earlier has not been handed over completely yet.
  virtual bool Spooling() = 0;
  // Opens an untitled job on the printer; null when the printer cannot be opened for drawing.
  virtual std::unique_ptr<TPrintJob> BeginJob(const QString& Printer) = 0;
};

// The printers of the system, reached through Qt Print Support and the print server, which are
// loaded when first asked of; throws std::runtime_error when they are not installed.
TPrinterSeam& SystemPrinters();
