// ReadNumber on any bytes. Besides no crash and no sanitizer report, it must hold that:
// - it gives what the general path (ReadNumberInFull) gives: the same bits, warnings and fault;
//   TryReadNumber the same bits and fault, and nothing where ReadNumber warns;
// - the text is accepted (no warning) exactly when a small independent matcher of the syntax of
//   the number fields accepts it; a rejected text gives one warning with the message and +0;
// - the only fault is overflow, without a warning, and only for accepted texts;
// - an accepted value has the sign written, is finite, and lies within a few units in the last
//   place of the nearest double (the C library's strtod, in the C locale that is in force since
//   nothing calls setlocale), overflowing only where that one is infinite or the largest double.

#include "cuprilo/core/FloatFault.h"
#include "cuprilo/core/NumberReading.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

[[noreturn]] void Broken(const char* What, const std::string& Text) {
  std::fprintf(stderr, "invariant broken: %s (text of %zu bytes)\n", What, Text.size());
  std::abort();
}

#define CHECK(Condition)                                                                           \
  do {                                                                                             \
    if (!(Condition))                                                                              \
      Broken(#Condition, Text);                                                                    \
  } while (false)

// The syntax as a table-driven automaton, with the parts a conversion needs kept aside.
struct TMatch {
  bool Accepted = false;
  bool Negative = false;
  std::string Integer, Fraction, ExponentSign, Exponent;
};

enum TClass { Blank, Sign, Digit, Point, Letter, Other, ClassCount };
enum TState { Lead, Signed, Whole, Dot, Part, Ex, ExSign, ExDigits, Dead, StateCount };

constexpr TState Next[StateCount][ClassCount] = {
    //  Blank Sign    Digit     Point Letter Other
    {Lead, Signed, Whole, Dot, Ex, Dead},       // Lead: leading blanks
    {Dead, Dead, Whole, Dot, Ex, Dead},         // Signed
    {Dead, Dead, Whole, Dot, Ex, Dead},         // Whole: integer digits
    {Dead, Dead, Part, Dead, Ex, Dead},         // Dot
    {Dead, Dead, Part, Dead, Ex, Dead},         // Part: fraction digits
    {Dead, ExSign, ExDigits, Dead, Dead, Dead}, // Ex: after E
    {Dead, Dead, ExDigits, Dead, Dead, Dead},   // ExSign
    {Dead, Dead, ExDigits, Dead, Dead, Dead},   // ExDigits
    {Dead, Dead, Dead, Dead, Dead, Dead},       // Dead
};
constexpr bool Final[StateCount] = {false, false, true, true, true, false, false, true, false};

TClass ClassOf(char C) {
  switch (C) {
  case ' ':
    return Blank;
  case '+':
  case '-':
    return Sign;
  case '.':
    return Point;
  case 'E':
  case 'e':
    return Letter;
  default:
    return C >= '0' && C <= '9' ? Digit : Other;
  }
}

TMatch Match(const std::string& Text) {
  TMatch M;
  TState State = Lead;
  for (const char C : Text) {
    const TState To = Next[State][ClassOf(C)];
    if (To == Signed)
      M.Negative = C == '-';
    else if (To == Whole)
      M.Integer += C;
    else if (To == Part)
      M.Fraction += C;
    else if (To == ExSign)
      M.ExponentSign = C;
    else if (To == ExDigits)
      M.Exponent += C;
    State = To;
  }
  M.Accepted = Final[State];
  return M;
}

std::int64_t UnitsApart(double A, double B) {
  // Doubles of one sign are ordered as their bit patterns.
  const auto Key = [](double V) {
    const auto Bits = std::bit_cast<std::int64_t>(V);
    return Bits < 0 ? -(Bits & INT64_MAX) : Bits;
  };
  const std::int64_t D = Key(A) - Key(B);
  return D < 0 ? -D : D;
}

std::size_t SignificantDigits(const TMatch& M) {
  const std::string All = M.Integer + M.Fraction;
  const std::size_t First = All.find_first_not_of('0');
  return First == std::string::npos ? 0 : All.size() - First;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Text(reinterpret_cast<const char*>(Data), Size);
  int Warnings = 0;
  bool RightMessage = true;
  bool Overflow = false;
  double Value = 0;
  try {
    Value = ReadNumber(Text, [&](const std::string& Message) {
      ++Warnings;
      RightMessage = RightMessage && Message == NotANumberMessage;
    });
  } catch (const TFloatFault& Fault) {
    CHECK(Fault.Kind() == TFloatFaultKind::Overflow);
    Overflow = true;
  }
  CHECK(RightMessage);
  int FullWarnings = 0;
  bool FullOverflow = false;
  double FullValue = 0;
  try {
    FullValue = ReadNumberInFull(Text, [&](const std::string&) { ++FullWarnings; });
  } catch (const TFloatFault&) {
    FullOverflow = true;
  }
  CHECK(FullWarnings == Warnings && FullOverflow == Overflow &&
        std::bit_cast<std::uint64_t>(FullValue) == std::bit_cast<std::uint64_t>(Value));
  bool TriedOverflow = false;
  std::optional<double> Tried;
  try {
    Tried = TryReadNumber(Text);
  } catch (const TFloatFault&) {
    TriedOverflow = true;
  }
  CHECK(TriedOverflow == Overflow);
  if (!Overflow)
    CHECK(Tried.has_value() == (Warnings == 0) &&
          std::bit_cast<std::uint64_t>(Tried.value_or(0.0)) == std::bit_cast<std::uint64_t>(Value));

  const TMatch M = Match(Text);
  if (!M.Accepted) {
    CHECK(!Overflow);
    CHECK(Warnings == 1);
    CHECK(std::bit_cast<std::uint64_t>(Value) == 0);
    return 0;
  }
  CHECK(Warnings == 0);
  if (!Overflow) {
    CHECK(std::isfinite(Value));
    CHECK(std::signbit(Value) == M.Negative);
  }
  if (M.Integer.empty() && M.Fraction.empty()) {
    CHECK(!Overflow && Value == 0);
    return 0;
  }

  // Against the nearest double, where the texts stay within what a digit run of the extended
  // format holds: each digit past the 19th adds at most two roundings of 2^-64.
  const std::size_t Digits = SignificantDigits(M);
  if (Digits > 4000 || M.Exponent.size() > 9)
    return 0;
  const std::string Plain = std::string(M.Negative ? "-" : "") + "0" + M.Integer + "." +
                            M.Fraction + "e" + M.ExponentSign +
                            (M.Exponent.empty() ? "0" : M.Exponent);
  const double Nearest = std::strtod(Plain.c_str(), nullptr);
  if (Overflow) {
    CHECK(std::isinf(Nearest) || std::fabs(Nearest) == DBL_MAX);
    return 0;
  }
  if (std::isinf(Nearest)) {
    CHECK(std::fabs(Value) == DBL_MAX);
    return 0;
  }
  const std::int64_t Allowed = Digits <= 40 ? 1 : 8;
  CHECK(UnitsApart(Value, Nearest) <= Allowed);
  return 0;
}
