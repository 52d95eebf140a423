#include "vcl/Printing.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputEvent>
#include <QLibrary>
#include <QPixmap>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#ifndef Q_OS_WIN
#include <dlfcn.h>
#endif
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using TPrintersEntry = TPrinterSeam* (*)();

#ifndef Q_OS_WIN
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
#endif

// Where the module with the system's printers (printers/) is looked for, in order: where it is
// installed, beside the program on Windows and in lib/dps-nastroje/ beside bin/ elsewhere; then
// where the system looks for the program's own libraries, as in the build tree: the PATH on
// Windows, the program's library path elsewhere.
QStringList ModuleFolders() {
  const QString Program = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
  return QStringList{Program} + qEnvironmentVariable("PATH").split(u';', Qt::SkipEmptyParts);
#else
  return QStringList{Program + QStringLiteral("/../" VCL_MODULE_DIR)} + ProgramLibraryPath();
#endif
}

// The module's entry, from the first of those folders that holds it.
TPrintersEntry LoadSystemPrintersEntry() {
  const QStringList Folders = ModuleFolders();
  const auto Found = std::find_if(Folders.begin(), Folders.end(), [](const QString& Folder) {
    return QFileInfo::exists(QDir(Folder).filePath(QStringLiteral(VCL_MODULE_FILE)));
  });
  if (Found == Folders.end())
    throw std::runtime_error("Printing is not installed: " VCL_MODULE_FILE " is missing");
  static QLibrary Module;
  Module.setFileName(QDir(*Found).filePath(QStringLiteral(VCL_MODULE_FILE)));
  Module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  const auto Entry = reinterpret_cast<TPrintersEntry>(Module.resolve("VclSystemPrinters"));
  if (!Entry)
    throw std::runtime_error("Printing is not installed: " + Module.errorString().toStdString());
  return Entry;
}

// Loads the system's printers when first asked of them; until then nothing is being spooled.
class TLoadedPrinters final : public TPrinterSeam {
public:
  bool Spooling() override { return FLoaded && FLoaded->Spooling(); }
  TPrintOutcome PrintPage(const TPagePicture& Page) override { return Loaded().PrintPage(Page); }

private:
  TPrinterSeam* FLoaded = nullptr;

  TPrinterSeam& Loaded() {
    if (!FLoaded)
      FLoaded = LoadSystemPrintersEntry()();
    return *FLoaded;
  }
};

// While a print lasts: the busy pointer, and no input reaches the windows that were open at its
// start, as while a modal dialog is open; painting and timers go on, and a dialog opened
// meanwhile takes its input. Input is dropped rather than held back, so that nothing pressed
// meanwhile acts once the print has ended.
class TModalWait final : public QObject {
public:
  TModalWait() : FBlocked(QGuiApplication::topLevelWindows()) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::instance()->installEventFilter(this);
  }
  TModalWait(const TModalWait&) = delete;
  TModalWait& operator=(const TModalWait&) = delete;
  ~TModalWait() override {
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
  }

protected:
  bool eventFilter(QObject* Receiver, QEvent* Event) override {
    if (!Event->spontaneous() ||
        !(dynamic_cast<QInputEvent*>(Event) || Event->type() == QEvent::Close))
      return false;
    QWindow* Window = qobject_cast<QWindow*>(Receiver);
    if (const auto* Widget = qobject_cast<QWidget*>(Receiver))
      Window = Widget->window()->windowHandle();
    return FBlocked.contains(Window);
  }

private:
  const QWindowList FBlocked;
};

} // namespace

TPrinterSeam& SystemPrinters() {
  static TLoadedPrinters Printers;
  return Printers;
}

void PrintFormClientArea(QWidget& ClientArea, TPrinterSeam& Printers) {
  if (Printers.Spooling())
    throw std::runtime_error("Printing in progress");

  // The window as it looks at the press, whatever repaints it while the print waits.
  const TPagePicture Page{ClientArea.grab().toImage(), double(ClientArea.logicalDpiX()),
                          double(ClientArea.logicalDpiY())};
  TPrintOutcome Outcome;
  {
    const TModalWait Wait;
    Outcome = Printers.PrintPage(Page);
  }
  switch (Outcome) {
  case TPrintOutcome::Printed:
    return;
  case TPrintOutcome::NoDefaultPrinter:
    throw std::runtime_error("There is no default printer currently selected");
  case TPrintOutcome::PrinterNotValid:
    throw std::runtime_error("Printer selected is not valid");
  case TPrintOutcome::NotResponding:
    throw std::runtime_error("The print service is not responding");
  }
}
