// The printers of Windows, reached through the spooler with GDI. Built as a module of its own,
// loaded at the first print (Printing.cpp).
//
// The spooler may take any time to answer (Wine's runs inside the program and waits on its print
// server), so everything that asks it runs on a thread of its own, while the window's thread waits
// for it within the print's deadline, processing its events. A print still held by the spooler at
// the deadline is left to that thread, which cleans up after it whenever the spooler lets go.
#include "vcl/printers/ModulePrinters.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>
#include <winspool.h>

namespace {

using TClock = std::chrono::steady_clock;

// About ten seconds from the press to the box, whatever the spooler does, as on Linux.
constexpr auto Deadline = std::chrono::seconds(10);
// How long the window's thread sleeps between looks at its events while it waits.
constexpr auto WaitSlice = std::chrono::milliseconds(20);

// One print, shared by the window's thread and the spooling thread, which may outlive the wait.
struct TSpoolJob {
  // The picture as a top-down DIB of 32-bit pixels, and its size on paper in printer dots per
  // screen pixel; no Qt is used off the window's thread.
  std::vector<unsigned char> Bits;
  int Width = 0;
  int Height = 0;
  double LogicalWidth = 0;
  double LogicalHeight = 0;
  double ScreenDpiX = 96;
  double ScreenDpiY = 96;

  std::mutex Lock;
  std::condition_variable Changed;
  std::optional<TPrintOutcome> Outcome; // set by the spooling thread when it is done
  bool Abandoned = false;               // set by the window's thread at the deadline

  bool IsAbandoned() {
    const std::lock_guard<std::mutex> Guard(Lock);
    return Abandoned;
  }
  void Finish(TPrintOutcome Result) {
    {
      const std::lock_guard<std::mutex> Guard(Lock);
      Outcome = Result;
    }
    Changed.notify_all();
  }
};

struct TPrinterClose {
  void operator()(HANDLE Printer) const { ClosePrinter(Printer); }
};
using TPrinterHandle = std::unique_ptr<void, TPrinterClose>;

struct TDcDelete {
  void operator()(HDC Dc) const { DeleteDC(Dc); }
};
using TPrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDelete>;

std::optional<std::wstring> DefaultPrinter() {
  DWORD Size = 0;
  GetDefaultPrinterW(nullptr, &Size);
  if (Size == 0)
    return std::nullopt;
  std::wstring Name(Size, L'\0');
  if (!GetDefaultPrinterW(Name.data(), &Size))
    return std::nullopt;
  Name.resize(wcslen(Name.c_str()));
  return Name;
}

// The printers installed, local and connected; nothing when the spooler does not answer.
std::optional<std::vector<std::wstring>> InstalledPrinters() {
  const DWORD Flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD Needed = 0, Count = 0;
  if (!EnumPrintersW(Flags, nullptr, 4, nullptr, 0, &Needed, &Count) &&
      GetLastError() != ERROR_INSUFFICIENT_BUFFER)
    return std::nullopt;
  std::vector<BYTE> Buffer(Needed);
  if (Needed > 0 && !EnumPrintersW(Flags, nullptr, 4, Buffer.data(), Needed, &Needed, &Count))
    return std::nullopt;
  std::vector<std::wstring> Names;
  const auto* Info = reinterpret_cast<const PRINTER_INFO_4W*>(Buffer.data());
  for (DWORD Index = 0; Index < Count && Needed > 0; ++Index)
    Names.emplace_back(Info[Index].pPrinterName);
  return Names;
}

// Whether the spooler takes jobs for the printer: not for one being deleted or out of its reach;
// a paused one keeps what it is given.
bool AcceptsJobs(std::wstring Name) {
  HANDLE Handle = nullptr;
  if (!OpenPrinterW(Name.data(), &Handle, nullptr))
    return false;
  const TPrinterHandle Opened(Handle);
  DWORD Needed = 0;
  GetPrinterW(Handle, 2, nullptr, 0, &Needed);
  std::vector<BYTE> Buffer(Needed);
  if (Needed == 0 || !GetPrinterW(Handle, 2, Buffer.data(), Needed, &Needed))
    return false;
  const auto* Info = reinterpret_cast<const PRINTER_INFO_2W*>(Buffer.data());
  return !(Info->Status & (PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_NOT_AVAILABLE));
}

// Draws the picture on the page begun on Dc, at the top-left corner of the printable area (the
// device context's origin).
bool DrawPicture(HDC Dc, const TSpoolJob& Job) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = Job.Width;
  Info.bmiHeader.biHeight = -Job.Height; // rows from the top down
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  const int Width = int(Job.LogicalWidth * GetDeviceCaps(Dc, LOGPIXELSX) / Job.ScreenDpiX + 0.5);
  const int Height = int(Job.LogicalHeight * GetDeviceCaps(Dc, LOGPIXELSY) / Job.ScreenDpiY + 0.5);
  return StretchDIBits(Dc, 0, 0, Width, Height, 0, 0, Job.Width, Job.Height, Job.Bits.data(), &Info,
                       DIB_RGB_COLORS, SRCCOPY) > 0;
}

// The whole print, on the spooling thread. The job counts as printed only once the spooler has
// taken the whole document (EndDoc); every step is checked, and a print abandoned meanwhile is
// aborted at the first step the spooler lets it reach, so that it leaves no job.
TPrintOutcome Spool(TSpoolJob& Job) {
  const std::optional<std::vector<std::wstring>> Installed = InstalledPrinters();
  if (!Installed)
    return TPrintOutcome::NotResponding;
  const std::optional<std::wstring> Default = DefaultPrinter();
  if (!Default || std::find(Installed->begin(), Installed->end(), *Default) == Installed->end())
    return TPrintOutcome::NoDefaultPrinter;
  if (!AcceptsJobs(*Default) || Job.IsAbandoned())
    return TPrintOutcome::PrinterNotValid;
  const TPrinterDc Dc(CreateDCW(L"WINSPOOL", Default->c_str(), nullptr, nullptr));
  if (!Dc || Job.IsAbandoned())
    return TPrintOutcome::PrinterNotValid;
  DOCINFOW Document{};
  Document.cbSize = sizeof Document;
  Document.lpszDocName = L""; // untitled
  if (StartDocW(Dc.get(), &Document) <= 0)
    return TPrintOutcome::PrinterNotValid;
  const bool Drawn = !Job.IsAbandoned() && StartPage(Dc.get()) > 0 && DrawPicture(Dc.get(), Job) &&
                     EndPage(Dc.get()) > 0 && !Job.IsAbandoned();
  if (!Drawn) {
    AbortDoc(Dc.get());
    return TPrintOutcome::PrinterNotValid;
  }
  return EndDoc(Dc.get()) > 0 ? TPrintOutcome::Printed : TPrintOutcome::PrinterNotValid;
}

std::shared_ptr<TSpoolJob> JobFor(const TPagePicture& Page) {
  auto Job = std::make_shared<TSpoolJob>();
  const QImage Picture = Page.Picture.convertToFormat(QImage::Format_RGB32);
  Job->Width = Picture.width();
  Job->Height = Picture.height();
  const QSizeF Size = Page.Picture.deviceIndependentSize();
  Job->LogicalWidth = Size.width();
  Job->LogicalHeight = Size.height();
  Job->ScreenDpiX = Page.ScreenDpiX;
  Job->ScreenDpiY = Page.ScreenDpiY;
  // Format_RGB32 rows are whole 32-bit pixels, as a DIB's; the bytes are copied row by row, in
  // case Qt pads a row.
  const auto RowBytes = std::size_t(Picture.width()) * 4;
  Job->Bits.resize(RowBytes * std::size_t(Picture.height()));
  for (int Row = 0; Row < Picture.height(); ++Row)
    std::memcpy(Job->Bits.data() + RowBytes * std::size_t(Row), Picture.constScanLine(Row),
                RowBytes);
  return Job;
}

class TSystemPrinters final : public TModulePrinters {
protected:
  // A print abandoned at its deadline and still held by the spooler counts as spooling too: a
  // new one would wait on the same spooler.
  bool StillSpooling() override {
    if (!FLeftBehind)
      return false;
    const std::lock_guard<std::mutex> Guard(FLeftBehind->Lock);
    return !FLeftBehind->Outcome;
  }

  TPrintOutcome Print(const TPagePicture& Page) override {
    FLeftBehind.reset();
    std::shared_ptr<TSpoolJob> Job = JobFor(Page);
    // Detached: the process may end while the spooler still holds the thread, which then ends
    // with it. The job, shared, lives as long as either side needs it.
    std::thread([Job] { Job->Finish(Spool(*Job)); }).detach();
    const auto End = TClock::now() + Deadline;
    std::unique_lock<std::mutex> Guard(Job->Lock);
    while (!Job->Outcome && TClock::now() < End) {
      Guard.unlock();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      Guard.lock();
      Job->Changed.wait_for(Guard, WaitSlice, [&Job] { return Job->Outcome.has_value(); });
    }
    if (Job->Outcome)
      return *Job->Outcome;
    Job->Abandoned = true;
    FLeftBehind = std::move(Job);
    return TPrintOutcome::NotResponding;
  }

private:
  std::shared_ptr<TSpoolJob> FLeftBehind;
};

} // namespace

TModulePrinters& ModulePrinters() {
  static TSystemPrinters Printers;
  return Printers;
}
