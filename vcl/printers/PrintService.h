#pragma once

// One print's conversation with the print service, on a connection of its own: every wait for
// an answer ends at the print's deadline, and meanwhile the application processes its events.

#include "vcl/PrinterSeam.h"

#include <QByteArray>
#include <chrono>
#include <cups/cups.h>
#include <memory>
#include <optional>
#include <string>

using TClock = std::chrono::steady_clock;

struct TIppDelete {
  void operator()(ipp_t* Ipp) const { ippDelete(Ipp); }
};
// An IPP message, owned.
using TIpp = std::unique_ptr<ipp_t, TIppDelete>;

// A printer's page in millimetres: its size and the margins outside its printable area.
struct TMedia {
  double Width, Height, Left, Top, Right, Bottom;
};

class TPrintService {
public:
  // All of it within about ten seconds from Start.
  explicit TPrintService(TClock::time_point Start);
  ~TPrintService();
  TPrintService(const TPrintService&) = delete;
  TPrintService& operator=(const TPrintService&) = delete;

  // The default printer's name: the user's own, else the print service's.
  std::optional<std::string> DefaultPrinter();
  // The printer's default page, when it accepts jobs now.
  std::optional<TMedia> PageOf(const std::string& Printer);
  // Hands the PDF Document over as one job, held until the print service has confirmed all of
  // it, then lets it go; true once that too is confirmed. On failure the job, if there is one,
  // is cancelled.
  bool Print(const std::string& Printer, const QByteArray& Document);
  // Why the last of the above failed.
  TPrintOutcome Failure() const { return FFailure; }

private:
  http_t* FHttp = nullptr;
  TClock::time_point FStart;
  TClock::time_point FWaitUntil;
  bool FTimedOut = false;
  // Whether the last request got an answer: in time, and whole.
  bool FAnswered = false;
  TPrintOutcome FFailure = TPrintOutcome::NotResponding;

  static int KeepWaiting(http_t* Http, void* Service);
  bool Connect();
  void Disconnect();
  int ConnectMilliseconds() const;
  // The answer to Request, with Document after it, or null.
  TIpp Ask(const TIpp& Request, const QByteArray& Document = {});
  // Fails the print with Refused unless the print service went silent, and cancels the job:
  // JobId when known, else the one found by its document name.
  void Fail(TPrintOutcome Refused, const std::string& Printer, int JobId,
            const std::string& DocumentName);
  int FindJob(const std::string& Printer, const std::string& DocumentName);
};
