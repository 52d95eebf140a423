#include "dps/Windows1250.h"

#include <windows.h>

namespace {

constexpr UINT CodePage = 1250;

} // namespace

// A byte at a time through UTF-16: the code page is single-byte, and the platform gives the five
// bytes without a character the C1 control of the same number, which is taken as none.
std::size_t Windows1250ToUtf8(std::string_view Bytes, std::string& Utf8) {
  std::size_t Taken = 0;
  for (; Taken < Bytes.size(); ++Taken) {
    wchar_t Wide;
    if (MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, Bytes.data() + Taken, 1, &Wide, 1) !=
            1 ||
        (Wide >= 0x80 && Wide < 0xA0))
      break;
    char Out[4];
    const int Count = WideCharToMultiByte(CP_UTF8, 0, &Wide, 1, Out, static_cast<int>(sizeof Out),
                                          nullptr, nullptr);
    if (Count <= 0)
      break;
    Utf8.append(Out, static_cast<std::size_t>(Count));
  }
  return Taken;
}

// A character at a time through UTF-16, with no best-fit stand-ins: a character the code page
// lacks stops the conversion.
std::size_t Utf8ToWindows1250(std::string_view Utf8, std::string& Bytes) {
  std::size_t Taken = 0;
  while (Taken < Utf8.size()) {
    const auto Lead = static_cast<unsigned char>(Utf8[Taken]);
    const std::size_t Length = Lead >= 0xF0 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC0 ? 2 : 1;
    if (Taken + Length > Utf8.size())
      break;
    wchar_t Wide[2];
    const int WideCount = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Utf8.data() + Taken,
                                              static_cast<int>(Length), Wide, 2);
    if (WideCount <= 0)
      break;
    char Out[2];
    BOOL Lossy = FALSE;
    if (WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, Wide, WideCount, Out,
                            static_cast<int>(sizeof Out), nullptr, &Lossy) != 1 ||
        Lossy)
      break;
    Bytes.push_back(Out[0]);
    Taken += Length;
  }
  return Taken;
}
