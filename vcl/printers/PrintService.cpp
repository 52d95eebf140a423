#include "vcl/printers/PrintService.h"

#include <QCoreApplication>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// About ten seconds from the press to the end, whatever the print service does, counted from
// the print's start: six for its requests; two more for the answer to the last, which lets the
// job go, so that a job let go is not taken for failed for want of time; and two more to find
// and cancel a job a failed print leaves, so that even a server slow with every answer gets
// the request that cancels it.
constexpr auto RequestsBound = std::chrono::seconds(6);
constexpr auto ReleaseBound = std::chrono::seconds(8);
constexpr auto CleanUpBound = std::chrono::seconds(10);
constexpr auto ConnectBound = std::chrono::milliseconds(3000);
// How often a wait for the print service stops to let the application process its events.
constexpr double WaitSliceSeconds = 0.1;
constexpr std::size_t WriteSize = 65536;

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
TIpp RequestOn(ipp_op_t Operation, const std::string& Uri) {
  TIpp Request(ippNewRequest(Operation));
  ippAddString(Request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri.c_str());
  ippAddString(Request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return Request;
}

int IntegerIn(ipp_t* Collection, const char* Name) {
  ipp_attribute_t* Attribute = ippFindAttribute(Collection, Name, IPP_TAG_INTEGER);
  return Attribute ? ippGetInteger(Attribute, 0) : -1;
}

} // namespace

TPrintService::TPrintService(TClock::time_point Start)
    : FStart(Start), FWaitUntil(Start + RequestsBound) {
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

int TPrintService::ConnectMilliseconds() const {
  const auto Left =
      std::chrono::duration_cast<std::chrono::milliseconds>(FWaitUntil - TClock::now());
  return int(std::clamp(Left, std::chrono::milliseconds(1), ConnectBound).count());
}

bool TPrintService::Connect() {
  if (FHttp)
    return true;
  FHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       ConnectMilliseconds(), nullptr);
  if (FHttp)
    httpSetTimeout(FHttp, WaitSliceSeconds, KeepWaiting, this);
  return FHttp != nullptr;
}

void TPrintService::Disconnect() {
  if (FHttp)
    httpClose(FHttp);
  FHttp = nullptr;
}

TIpp TPrintService::Ask(const TIpp& Request, const QByteArray& Document) {
  FAnswered = false;
  // None is begun once the wait for its answer is over.
  if (TClock::now() >= FWaitUntil) {
    FTimedOut = true;
    return nullptr;
  }
  // Sent whole at once, without waiting for the server's go-ahead as libcups's own requests do,
  // for up to a second each with the window frozen; sent again only with the credentials the
  // server asks for.
  for (bool Authenticated = false;; Authenticated = true) {
    if (!Connect())
      return nullptr;
    httpClearFields(FHttp);
    httpSetField(FHttp, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetField(FHttp, HTTP_FIELD_AUTHORIZATION, httpGetAuthString(FHttp));
    httpSetLength(FHttp, ippLength(Request.get()) + std::size_t(Document.size()));
    if (httpPost(FHttp, "/") != 0)
      return nullptr;
    ippSetState(Request.get(), IPP_STATE_IDLE);
    for (ipp_state_t State = IPP_STATE_IDLE; State != IPP_STATE_DATA;)
      if ((State = ippWrite(FHttp, Request.get())) == IPP_STATE_ERROR)
        return nullptr;
    for (qsizetype Start = 0; Start < Document.size(); Start += qsizetype(WriteSize)) {
      const std::size_t Size = std::min(WriteSize, std::size_t(Document.size() - Start));
      if (httpWrite2(FHttp, Document.constData() + Start, Size) != ssize_t(Size))
        return nullptr;
    }
    if (httpFlushWrite(FHttp) < 0)
      return nullptr;
    http_status_t Status = HTTP_STATUS_CONTINUE;
    while (Status == HTTP_STATUS_CONTINUE)
      Status = httpUpdate(FHttp);
    if (Status == HTTP_STATUS_ERROR)
      return nullptr;
    if (Status == HTTP_STATUS_UNAUTHORIZED && !Authenticated) {
      // Who the user is, told as the server asks (on this machine, by the socket's peer), once.
      httpFlush(FHttp);
      if (cupsDoAuthentication(FHttp, "POST", "/") != 0 ||
          httpReconnect2(FHttp, ConnectMilliseconds(), nullptr) != 0)
        return nullptr;
      continue;
    }
    if (Status != HTTP_STATUS_OK) {
      // An answer, though not one of IPP: the server refuses.
      FAnswered = true;
      httpFlush(FHttp);
      return nullptr;
    }
    TIpp Answer(ippNew());
    for (ipp_state_t State = IPP_STATE_IDLE; State != IPP_STATE_DATA;)
      if ((State = ippRead(FHttp, Answer.get())) == IPP_STATE_ERROR)
        return nullptr;
    FAnswered = true;
    return Answer;
  }
}

std::optional<std::string> TPrintService::DefaultPrinter() {
  // With no print service to reach at all, no printer is installed.
  if (!Connect()) {
    FFailure = TPrintOutcome::NoDefaultPrinter;
    return std::nullopt;
  }
  // libcups's own question, since it knows the user's own default too; its status says
  // internal error where no answer came.
  if (const char* Name = cupsGetDefault2(FHttp))
    return std::string(Name);
  FFailure = FTimedOut || cupsLastError() == IPP_STATUS_ERROR_INTERNAL
                 ? TPrintOutcome::NotResponding
                 : TPrintOutcome::NoDefaultPrinter;
  return std::nullopt;
}

std::optional<TMedia> TPrintService::PageOf(const std::string& Printer) {
  const std::string Uri = PrinterUri(Printer);
  if (Uri.empty()) {
    FFailure = TPrintOutcome::NoDefaultPrinter;
    return std::nullopt;
  }
  const TIpp Request = RequestOn(IPP_OP_GET_PRINTER_ATTRIBUTES, Uri);
  static const char* const Wanted[] = {"printer-is-accepting-jobs", "media-col-default"};
  ippAddStrings(Request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(Wanted)), nullptr, Wanted);
  const TIpp Answer = Ask(Request);
  if (!Answer) {
    FFailure = FAnswered ? TPrintOutcome::PrinterNotValid : TPrintOutcome::NotResponding;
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
  const TIpp Request = RequestOn(IPP_OP_CREATE_JOB, PrinterUri(Printer));
  ippAddString(Request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "");
  ippAddString(Request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr,
               DocumentName.c_str());
  // Held until the print service has confirmed the whole document, so that a print that fails
  // before prints nothing: its job is cancelled while still held.
  ippAddString(Request.get(), IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr,
               "indefinite");
  const TIpp Answer = Ask(Request);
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

  // The answer to the document is the print service's word that it has all of it.
  const TIpp Send = RequestOn(IPP_OP_SEND_DOCUMENT, PrinterUri(Printer));
  ippAddInteger(Send.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", JobId);
  ippAddString(Send.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr,
               DocumentName.c_str());
  ippAddString(Send.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
               CUPS_FORMAT_PDF);
  ippAddBoolean(Send.get(), IPP_TAG_OPERATION, "last-document", 1);
  const TIpp Confirmation = Ask(Send, Document);
  if (Confirmation && Succeeded(ippGetStatusCode(Confirmation.get()))) {
    const TIpp Release = RequestOn(IPP_OP_RELEASE_JOB, PrinterUri(Printer));
    ippAddInteger(Release.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", JobId);
    FWaitUntil = FStart + ReleaseBound;
    const TIpp Released = Ask(Release);
    if (Released && Succeeded(ippGetStatusCode(Released.get())))
      return true;
  }
  Fail(TPrintOutcome::PrinterNotValid, Printer, JobId, {});
  return false;
}

void TPrintService::Fail(TPrintOutcome Refused, const std::string& Printer, int JobId,
                         const std::string& DocumentName) {
  FFailure = FAnswered ? Refused : TPrintOutcome::NotResponding;
  // A connection left mid-request answers nothing more: the clean-up has one of its own.
  Disconnect();
  FWaitUntil = FStart + CleanUpBound;
  FTimedOut = false;
  if (JobId <= 0 && !DocumentName.empty())
    JobId = FindJob(Printer, DocumentName);
  if (JobId <= 0)
    return;
  // Purged as well, so that it leaves not even a line in the server's history.
  const TIpp Request = RequestOn(IPP_OP_CANCEL_JOB, PrinterUri(Printer));
  ippAddInteger(Request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", JobId);
  ippAddBoolean(Request.get(), IPP_TAG_OPERATION, "purge-job", 1);
  Ask(Request);
}

int TPrintService::FindJob(const std::string& Printer, const std::string& DocumentName) {
  const TIpp Request = RequestOn(IPP_OP_GET_JOBS, PrinterUri(Printer));
  ippAddBoolean(Request.get(), IPP_TAG_OPERATION, "my-jobs", 1);
  ippAddString(Request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
               "not-completed");
  static const char* const Wanted[] = {"job-id", "document-name"};
  ippAddStrings(Request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(Wanted)), nullptr, Wanted);
  const TIpp Answer = Ask(Request);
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
