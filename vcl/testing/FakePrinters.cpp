#include "vcl/testing/FakePrinters.h"

#include <QPainter>

// Its page is the printable area of a sheet 8 by 10 inches.
class TFakeJob final : public TPrintJob {
public:
  explicit TFakeJob(TFakePrinters& Printers)
      : FPrinters(Printers), FPage(8 * Printers.DpiX, 10 * Printers.DpiY, QImage::Format_RGB32) {
    FPage.fill(Qt::white);
    FPage.setDotsPerMeterX(qRound(Printers.DpiX / 0.0254));
    FPage.setDotsPerMeterY(qRound(Printers.DpiY / 0.0254));
    FPainter.begin(&FPage);
    FPrinters.FOpen = true;
  }
  TFakeJob(const TFakeJob&) = delete;
  TFakeJob& operator=(const TFakeJob&) = delete;
  ~TFakeJob() override { FPrinters.FOpen = false; }

  QPainter& Page() override { return FPainter; }
  bool End() override {
    FPainter.end();
    if (!FPrinters.Takes)
      return false;
    FPrinters.EndedPages.push_back(FPage);
    FPrinters.FHeld = FPrinters.HoldSpooling;
    return true;
  }

private:
  TFakePrinters& FPrinters;
  QImage FPage;
  QPainter FPainter;
};

std::unique_ptr<TPrintJob> TFakePrinters::BeginJob(const QString& Printer) {
  BegunOn = Printer;
  if (!Opens)
    return nullptr;
  ++BegunJobs;
  return std::make_unique<TFakeJob>(*this);
}
