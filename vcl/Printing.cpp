#include "Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

namespace {

// The module with the system's printers (printers/), beside the program as installed, or by
// the program's own library path in the build tree.
TPrinterSeam& LoadSystemPrinters() {
  const QString Installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../" VCL_MODULE_DIR "/" VCL_MODULE_FILE));
  void* Module = QFileInfo::exists(Installed)
                     ? dlopen(QFile::encodeName(Installed).constData(), RTLD_NOW | RTLD_LOCAL)
                     : dlopen(VCL_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
  void* Entry = Module ? dlsym(Module, "VclSystemPrinters") : nullptr;
  if (!Entry)
    throw std::runtime_error(std::string("Printing is not installed: ") + dlerror());
  return *reinterpret_cast<TPrinterSeam* (*)()>(Entry)();
}

// Loads the system's printers when first asked of them; until then nothing is being spooled.
class TLoadedPrinters final : public TPrinterSeam {
public:
  QString DefaultPrinter() override { return Loaded().DefaultPrinter(); }
  bool Spooling() override { return FLoaded && FLoaded->Spooling(); }
  std::unique_ptr<TPrintJob> BeginJob(const QString& Printer) override {
    return Loaded().BeginJob(Printer);
  }

private:
  TPrinterSeam* FLoaded = nullptr;

  TPrinterSeam& Loaded() {
    if (!FLoaded)
      FLoaded = &LoadSystemPrinters();
    return *FLoaded;
  }
};

} // namespace

TPrinterSeam& SystemPrinters() {
  static TLoadedPrinters Printers;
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
  // A printer that refused the job after all is no more usable than one that cannot be opened.
  if (!Job->End())
    throw std::runtime_error("Printer selected is not valid");
}
