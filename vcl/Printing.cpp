#include "vcl/Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The folders the program's own libraries are looked for in, its run path among them: a plain
// dlopen by name would search those of whoever calls it, a sanitizer's runtime for one.
QStringList ProgramLibraryPath() {
  void* Program = dlopen(nullptr, RTLD_NOW);
  Dl_serinfo Size;
  if (!Program || dlinfo(Program, RTLD_DI_SERINFOSIZE, &Size) != 0)
    return {};
  const std::unique_ptr<void, decltype(&std::free)> Buffer(std::malloc(Size.dls_size), &std::free);
  auto* Info = static_cast<Dl_serinfo*>(Buffer.get());
  if (!Info)
    return {};
  *Info = Size;
  if (dlinfo(Program, RTLD_DI_SERINFO, Info) != 0)
    return {};
  QStringList Folders;
  for (unsigned int Index = 0; Index < Info->dls_cnt; ++Index)
    Folders << QFile::decodeName(Info->dls_serpath[Index].dls_name);
  return Folders;
}

// The module with the system's printers (printers/), beside the program as installed, or on
// the program's library path, as in the build tree.
TPrinterSeam& LoadSystemPrinters() {
  const QStringList Folders =
      QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/../" VCL_MODULE_DIR)} +
      ProgramLibraryPath();
  const auto Found = std::find_if(Folders.begin(), Folders.end(), [](const QString& Folder) {
    return QFileInfo::exists(QDir(Folder).filePath(QStringLiteral(VCL_MODULE_FILE)));
  });
  if (Found == Folders.end())
    throw std::runtime_error("Printing is not installed: " VCL_MODULE_FILE " is missing");
  const QByteArray Path = QFile::encodeName(QDir(*Found).filePath(QStringLiteral(VCL_MODULE_FILE)));
  void* Module = dlopen(Path.constData(), RTLD_NOW | RTLD_LOCAL);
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
