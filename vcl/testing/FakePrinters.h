#pragma once

// Stands in for the print server: one printer whose pages are images at a chosen resolution;
// a job that has been ended can be held as still spooling until the test lets it go.

#include "vcl/PrinterSeam.h"

#include <QImage>
#include <vector>

class TFakePrinters final : public TPrinterSeam {
public:
  QString Default = QStringLiteral("Fake");
  bool Opens = true;
  bool Takes = true; // whether an ended job is taken for spooling
  int DpiX = 300;
  int DpiY = 300;
  bool HoldSpooling = false;
  int BegunJobs = 0;
  QString BegunOn;
  std::vector<QImage> EndedPages;

  QString DefaultPrinter() override { return Default; }
  bool Spooling() override { return FOpen || FHeld; }
  std::unique_ptr<TPrintJob> BeginJob(const QString& Printer) override;
  void FinishSpooling() { FHeld = false; }

private:
  friend class TFakeJob;
  bool FOpen = false;
  bool FHeld = false;
};
