// The printers of the system, reached through the print service. Built as a module of its own,
// loaded at the first print (Printing.cpp), so that its library is not loaded while nothing is
// printed.
#include "vcl/printers/ModulePrinters.h"
#include "vcl/printers/PrintService.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int PageDpi = 1200;

// The page as a PDF in memory: nothing of the print is written to a file.
QByteArray PdfOf(const TMedia& Media, const TPagePicture& Picture) {
  QByteArray Document;
  QBuffer Buffer(&Document);
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Writer(&Buffer);
  Writer.setResolution(PageDpi);
  Writer.setPageLayout(QPageLayout(
      QPageSize(QSizeF(Media.Width, Media.Height), QPageSize::Millimeter), QPageLayout::Portrait,
      QMarginsF(Media.Left, Media.Top, Media.Right, Media.Bottom), QPageLayout::Millimeter));
  QPainter Page;
  if (!Page.begin(&Writer))
    return {};
  // Lossless, so that text in the picture does not blur as it would in Qt's JPEG.
  Page.setRenderHint(QPainter::LosslessImageRendering);
  DrawPagePicture(Page, Picture);
  if (!Page.end())
    return {};
  return Document;
}

class TSystemPrinters final : public TModulePrinters {
protected:
  TPrintOutcome Print(const TPagePicture& Picture) override {
    TPrintService Service(TClock::now());
    const std::optional<std::string> Printer = Service.DefaultPrinter();
    if (!Printer)
      return Service.Failure();
    const std::optional<TMedia> Media = Service.PageOf(*Printer);
    if (!Media)
      return Service.Failure();
    const QByteArray Document = PdfOf(*Media, Picture);
    if (Document.isEmpty())
      return TPrintOutcome::PrinterNotValid;
    return Service.Print(*Printer, Document) ? TPrintOutcome::Printed : Service.Failure();
  }
};

} // namespace

TModulePrinters& ModulePrinters() {
  static TSystemPrinters Printers;
  return Printers;
}
