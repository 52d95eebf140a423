#include "vcl/printers/PrintService.h"

#include <cups/cups.h>
#include <memory>

namespace {

constexpr int ConnectMilliseconds = 3000;
constexpr double AnswerSeconds = 5.0;

struct THttpClose {
  void operator()(http_t* Http) const { httpClose(Http); }
};
struct TIppDelete {
  void operator()(ipp_t* Ipp) const { ippDelete(Ipp); }
};
using THttp = std::unique_ptr<http_t, THttpClose>;
using TIpp = std::unique_ptr<ipp_t, TIppDelete>;

// A callback that gives up at the first timeout rather than waiting again.
int GiveUp(http_t*, void*) {
  return 0;
}

THttp Connect() {
  THttp Http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          ConnectMilliseconds, nullptr));
  if (Http)
    httpSetTimeout(Http.get(), AnswerSeconds, GiveUp, nullptr);
  return Http;
}

// The answer to Request, null when there is none in time; takes Request.
TIpp Ask(ipp_t* Request) {
  const THttp Http = Connect();
  if (!Http) {
    ippDelete(Request);
    return nullptr;
  }
  return TIpp(cupsDoRequest(Http.get(), Request, "/"));
}

} // namespace

bool PrintServerAnswers() {
  return Ask(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT)) != nullptr;
}

bool AcceptsJobs(const std::string& Printer) {
  char Uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", ippPort(),
                       "/printers/%s", Printer.c_str()) != HTTP_URI_STATUS_OK)
    return false;
  ipp_t* Request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "printer-is-accepting-jobs");
  const TIpp Answer = Ask(Request);
  if (!Answer || ippGetStatusCode(Answer.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return false;
  ipp_attribute_t* Accepting =
      ippFindAttribute(Answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  return Accepting && ippGetBoolean(Accepting, 0);
}

bool LastRequestSucceeded() {
  return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}
