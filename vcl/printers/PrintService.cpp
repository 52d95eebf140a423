#include "vcl/printers/PrintService.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr auto ConnectBound = std::chrono::milliseconds(3000);
// How often a wait for the print service stops to let the application process its events.
constexpr double WaitSliceSeconds = 0.1;
constexpr std::size_t WriteSize = 65536;

struct TIppDelete {
  void operator()(ipp_t* Ipp) const { ippDelete(Ipp); }
};
using TIpp = std::unique_ptr<ipp_t, TIppDelete>;

bool Succeeded(ipp_status_t Status) {
  return Status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A server asking for a password is refused at once: a prompt would hold the print.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) {
  return nullptr;
}

std::string PrinterUri(const std::string& Printer) {
  char Uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", ippPort(),
                       "/printers/%s", Printer.c_str()) != HTTP_URI_STATUS_OK)
    return {};
  return Uri;
}

// A request about Printer, as this user.
ipp_t* RequestOn(ipp_op_t Operation, const std::string& Uri) {
  ipp_t* Request = ippNewRequest(Operation);
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri.c_str());
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return Request;
}

int IntegerIn(ipp_t* Collection, const char* Name) {
  ipp_attribute_t* Attribute = ippFindAttribute(Collection, Name, IPP_TAG_INTEGER);
  return Attribute ? ippGetInteger(Attribute, 0) : -1;
}

} // namespace

TPrintService::TPrintService(TClock::time_point Deadline, TClock::time_point CleanUpDeadline)
    : FWaitUntil(Deadline), FCleanUpDeadline(CleanUpDeadline) {
  cupsSetPasswordCB2(NoPassword, nullptr);
}

TPrintService::~TPrintService() {
  Disconnect();
}

int TPrintService::KeepWaiting(http_t*, void* Service) {
  auto& Self = *static_cast<TPrintService*>(Service);
  if (TClock::now() >= Self.FWaitUntil) {
    Self.FTimedOut = true;
    return 0;
  }
  QCoreApplication::processEvents();
  return 1;
}

bool TPrintService::Connect() {
  if (FHttp)
    return true;
  const auto Left =
      std::chrono::duration_cast<std::chrono::milliseconds>(FWaitUntil - TClock::now());
  FHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       int(std::clamp(Left, std::chrono::milliseconds(1), ConnectBound).count()),
                       nullptr);
  if (FHttp)
    httpSetTimeout(FHttp, WaitSliceSeconds, KeepWaiting, this);
  return FHttp != nullptr;
}

void TPrintService::Disconnect() {
  if (FHttp)
    httpClose(FHttp);
  FHttp = nullptr;
}

// Whether the last request got no answer: none in time, or the connection went.
bool TPrintService::Silent() const {
  return FTimedOut || !FHttp || httpError(FHttp) != 0;
}

ipp_t* TPrintService::Ask(ipp_t* Request) {
  if (!Connect()) {
    ippDelete(Request);
    return nullptr;
  }
  return cupsDoRequest(FHttp, Request, "/");
}

std::optional<std::string> TPrintService::DefaultPrinter() {
  // With no print service to reach at all, no printer is installed.
  if (!Connect()) {
    FFailure = TPrintOutcome::NoDefaultPrinter;
    return std::nullopt;
  }
  if (const char* Name = cupsGetDefault2(FHttp))
    return std::string(Name);
  FFailure = Silent() ? TPrintOutcome::NotResponding : TPrintOutcome::NoDefaultPrinter;
  return std::nullopt;
}

std::optional<TMedia> TPrintService::PageOf(const std::string& Printer) {
  const std::string Uri = PrinterUri(Printer);
  if (Uri.empty()) {
    FFailure = TPrintOutcome::NoDefaultPrinter;
    return std::nullopt;
  }
  ipp_t* Request = RequestOn(IPP_OP_GET_PRINTER_ATTRIBUTES, Uri);
  static const char* const Wanted[] = {"printer-is-accepting-jobs", "media-col-default"};
  ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(Wanted)), nullptr, Wanted);
  const TIpp Answer(Ask(Request));
  if (!Answer) {
    FFailure = Silent() ? TPrintOutcome::NotResponding : TPrintOutcome::PrinterNotValid;
    return std::nullopt;
  }
  const ipp_status_t Status = ippGetStatusCode(Answer.get());
  if (Status == IPP_STATUS_ERROR_NOT_FOUND) {
    FFailure = TPrintOutcome::NoDefaultPrinter;
    return std::nullopt;
  }
  FFailure = TPrintOutcome::PrinterNotValid;
  ipp_attribute_t* Accepting =
      ippFindAttribute(Answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  ipp_attribute_t* Media =
      ippFindAttribute(Answer.get(), "media-col-default", IPP_TAG_BEGIN_COLLECTION);
  if (!Succeeded(Status) || !Accepting || !ippGetBoolean(Accepting, 0) || !Media)
    return std::nullopt;
  ipp_t* Collection = ippGetCollection(Media, 0);
  ipp_attribute_t* Size = ippFindAttribute(Collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
  if (!Size)
    return std::nullopt;
  // The print service gives lengths in hundredths of a millimetre.
  const TMedia Page{IntegerIn(ippGetCollection(Size, 0), "x-dimension") / 100.0,
                    IntegerIn(ippGetCollection(Size, 0), "y-dimension") / 100.0,
                    IntegerIn(Collection, "media-left-margin") / 100.0,
                    IntegerIn(Collection, "media-top-margin") / 100.0,
                    IntegerIn(Collection, "media-right-margin") / 100.0,
                    IntegerIn(Collection, "media-bottom-margin") / 100.0};
  if (Page.Width <= 0 || Page.Height <= 0 ||
      std::min({Page.Left, Page.Top, Page.Right, Page.Bottom}) < 0 ||
      Page.Left + Page.Right >= Page.Width || Page.Top + Page.Bottom >= Page.Height)
    return std::nullopt;
  return Page;
}

bool TPrintService::Print(const std::string& Printer, const QByteArray& Document) {
  // The job's name stays empty, as the user sees it; the document's name, which is the job's
  // own, finds the job should the answer to its creation be lost.
  const std::string DocumentName = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  ipp_t* Request = RequestOn(IPP_OP_CREATE_JOB, PrinterUri(Printer));
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr,
               DocumentName.c_str());
  const TIpp Answer(Ask(Request));
  if (!Answer) {
    Fail(TPrintOutcome::PrinterNotValid, Printer, 0, DocumentName);
    return false;
  }
  ipp_attribute_t* Id = ippFindAttribute(Answer.get(), "job-id", IPP_TAG_INTEGER);
  const int JobId = Id ? ippGetInteger(Id, 0) : 0;
  if (!Succeeded(ippGetStatusCode(Answer.get())) || JobId <= 0) {
    Fail(TPrintOutcome::PrinterNotValid, Printer, JobId, {});
    return false;
  }

  bool Sent = cupsStartDocument(FHttp, Printer.c_str(), JobId, DocumentName.c_str(),
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
  for (qsizetype Start = 0; Sent && Start < Document.size(); Start += qsizetype(WriteSize))
    Sent = cupsWriteRequestData(FHttp, Document.constData() + Start,
                                std::min(WriteSize, std::size_t(Document.size() - Start))) ==
           HTTP_STATUS_CONTINUE;
  // The answer to the document is the print service's word that it has all of it.
  if (Sent && Succeeded(cupsFinishDocument(FHttp, Printer.c_str())))
    return true;
  Fail(TPrintOutcome::PrinterNotValid, Printer, JobId, {});
  return false;
}

void TPrintService::Fail(TPrintOutcome Refused, const std::string& Printer, int JobId,
                         const std::string& DocumentName) {
  FFailure = Silent() ? TPrintOutcome::NotResponding : Refused;
  // A connection left mid-request answers nothing more: the clean-up has one of its own.
  Disconnect();
  FWaitUntil = FCleanUpDeadline;
  FTimedOut = false;
  if (JobId <= 0 && !DocumentName.empty())
    JobId = FindJob(Printer, DocumentName);
  if (JobId > 0 && Connect())
    cupsCancelJob2(FHttp, Printer.c_str(), JobId, 1);
}

int TPrintService::FindJob(const std::string& Printer, const std::string& DocumentName) {
  ipp_t* Request = RequestOn(IPP_OP_GET_JOBS, PrinterUri(Printer));
  ippAddBoolean(Request, IPP_TAG_OPERATION, "my-jobs", 1);
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
  static const char* const Wanted[] = {"job-id", "document-name"};
  ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(Wanted)), nullptr, Wanted);
  const TIpp Answer(Ask(Request));
  if (!Answer)
    return 0;
  // One group of attributes per job, groups parted by a nameless separator.
  int JobId = 0;
  bool Ours = false;
  for (ipp_attribute_t* Attribute = ippFirstAttribute(Answer.get());;
       Attribute = ippNextAttribute(Answer.get())) {
    const char* Name = Attribute ? ippGetName(Attribute) : nullptr;
    if (!Name) {
      if (Ours && JobId > 0)
        return JobId;
      if (!Attribute)
        return 0;
      JobId = 0;
      Ours = false;
    } else if (!std::strcmp(Name, "job-id")) {
      JobId = ippGetInteger(Attribute, 0);
    } else if (!std::strcmp(Name, "document-name")) {
      const char* Value = ippGetString(Attribute, 0, nullptr);
      Ours = Value && DocumentName == Value;
    }
  }
}
