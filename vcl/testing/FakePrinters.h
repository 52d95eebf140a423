#pragma once

// Stands in for the print server: one printer whose pages are images at a chosen resolution,
// and a chosen outcome of each print.

#include "vcl/PrinterSeam.h"

#include <QImage>
#include <functional>
#include <vector>

class TFakePrinters final : public TPrinterSeam {
public:
  TPrintOutcome Outcome = TPrintOutcome::Printed;
  int DpiX = 300;
  int DpiY = 300;
  // Called while a print waits for the print server, after the page has been drawn.
  std::function<void()> WhilePrinting;
  int Prints = 0;
  std::vector<QImage> PrintedPages;

  bool Spooling() override { return FPrinting; }
  TPrintOutcome PrintPage(const TPagePicture& Picture) override;

private:
  bool FPrinting = false;
};
