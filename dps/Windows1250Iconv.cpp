#include "dps/Messages.h"
#include "dps/Windows1250.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace {

// One conversion descriptor of glibc's iconv, opened at the first use and kept for the run.
class TIconv {
public:
  TIconv(const char* To, const char* From) : FHandle(iconv_open(To, From)) {
    if (FHandle == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(MessageText(TMessage::NoConverter, {std::strerror(errno)}));
  }
  ~TIconv() { iconv_close(FHandle); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // Converts In up to its end or its first byte that cannot be converted; each byte of In makes
  // at most Growth bytes of Out.
  std::size_t Convert(std::string_view In, std::string& Out, std::size_t Growth) {
    const std::size_t Old = Out.size();
    Out.resize(Old + In.size() * Growth);
    char* InNext = const_cast<char*>(In.data()); // iconv's interface; it only reads there
    std::size_t InLeft = In.size();
    char* OutNext = Out.data() + Old;
    std::size_t OutLeft = In.size() * Growth;
    // Stops with EILSEQ (or EINVAL) at the first byte it cannot take: the count tells where.
    iconv(FHandle, &InNext, &InLeft, &OutNext, &OutLeft);
    Out.resize(Out.size() - OutLeft);
    iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
    return In.size() - InLeft;
  }

private:
  iconv_t FHandle;
};

} // namespace

std::size_t Windows1250ToUtf8(std::string_view Bytes, std::string& Utf8) {
  static TIconv Converter("UTF-8", "WINDOWS-1250");
  return Converter.Convert(Bytes, Utf8, 3);
}

std::size_t Utf8ToWindows1250(std::string_view Utf8, std::string& Bytes) {
  static TIconv Converter("WINDOWS-1250", "UTF-8");
  return Converter.Convert(Utf8, Bytes, 1);
}
