// NumberToText on any double (the input's first 8 bytes as its bit pattern). Besides no crash
// and no sanitizer report, it must hold that:
// - the text has its format: below 2^120 "-"? digits "." two digits, with no leading zero but
//   a lone one, "-" exactly when the sign bit is set, no nonzero digit past the 18th significant;
//   from 2^120 " " or "-", a digit 1-9, ".", a digit, "E+", four digits of the decimal exponent;
// - it is the independent reference's text (TextReference.h: the C library's %.17f / %.17e),
//   and the general path's, digit by digit from the exact value (DigitByDigit.h);
// - read back, it lies within half a hundredth (or half a unit of the exponent form's second
//   digit), plus the first stage's rounding, of the value.

#include "cuprilo/core/NumberText.h"
#include "cuprilo/core/tests/DigitByDigit.h"
#include "cuprilo/core/tests/TextReference.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Broken(const char* What, double Value, const std::string& Text) {
  std::fprintf(stderr, "invariant broken: %s for %a: \"%s\"\n", What, Value, Text.c_str());
  std::abort();
}

#define CHECK(Condition)                                                                           \
  do {                                                                                             \
    if (!(Condition))                                                                              \
      Broken(#Condition, Value, Text);                                                             \
  } while (false)

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool FixedFormat(const std::string& Body) {
  // (0|[1-9][0-9]*)\.[0-9][0-9]
  const std::size_t N = Body.size();
  if (N < 4 || Body[N - 3] != '.' || !IsDigit(Body[N - 2]) || !IsDigit(Body[N - 1]))
    return false;
  for (std::size_t I = 0; I + 3 < N; ++I)
    if (!IsDigit(Body[I]))
      return false;
  if (Body[0] == '0' && N != 4)
    return false;
  // No nonzero digit past the 18th significant one.
  int Significant = 0;
  for (const char C : Body) {
    if (!IsDigit(C))
      continue;
    if (Significant > 0 || C != '0')
      ++Significant;
    if (Significant > 18 && C != '0')
      return false;
  }
  return true;
}

bool ExponentFormat(const std::string& Text) {
  // [ -][1-9]\.[0-9]E\+[0-9]{4}
  return Text.size() == 10 && (Text[0] == ' ' || Text[0] == '-') && Text[1] >= '1' &&
         Text[1] <= '9' && Text[2] == '.' && IsDigit(Text[3]) && Text[4] == 'E' && Text[5] == '+' &&
         IsDigit(Text[6]) && IsDigit(Text[7]) && IsDigit(Text[8]) && IsDigit(Text[9]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::uint64_t Bits = 0;
  std::memcpy(&Bits, Data, Size < sizeof Bits ? Size : sizeof Bits);
  double Value;
  std::memcpy(&Value, &Bits, sizeof Value);
  const std::string Text = NumberToText(Value);
  const bool Negative = std::signbit(Value);

  CHECK(Text == Reference::NumberText(Value));
  CHECK(Text == DigitByDigit::NumberText(Value));
  if (!std::isfinite(Value)) {
    CHECK(Text == std::string(Negative ? "-" : "") + (std::isnan(Value) ? "NAN" : "INF"));
    return 0;
  }
  const double Magnitude = std::fabs(Value);
  // Read back in the C locale (nothing here calls setlocale).
  const long double Back = std::strtold(Text.c_str(), nullptr);
  const long double Error = std::fabs(Back - static_cast<long double>(Value));
  if (Magnitude >= 0x1p120) {
    CHECK(ExponentFormat(Text));
    CHECK((Text[0] == '-') == Negative);
    const int Exponent = std::atoi(Text.c_str() + 6);
    CHECK(Exponent >= 36 && Exponent <= 308);
    CHECK(Error <= 0.0501L * static_cast<long double>(Magnitude));
    return 0;
  }
  CHECK(Text.size() <= 41);
  CHECK((Text[0] == '-') == Negative);
  CHECK(FixedFormat(Negative ? Text.substr(1) : Text));
  CHECK(Error <= 0.005L + 1e-16L * static_cast<long double>(Magnitude));
  return 0;
}
