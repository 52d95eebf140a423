// ReadNumber and NumberToText against the general paths that take every input the long way: the
// reading without its fast case for the short numbers users type (ReadNumberInFull), the text
// digit by digit from the exact value (DigitByDigit.h). The same bits, the same text, the same
// warnings and faults, on millions of seeded inputs: random ones, ties and the edges of the fast
// case and of the text's two stages.

#include "cuprilo/core/FloatFault.h"
#include "cuprilo/core/NumberReading.h"
#include "cuprilo/core/NumberText.h"
#include "cuprilo/core/tests/DigitByDigit.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace {

// The sanitizer builds run each sweep on a tenth of the inputs.
#ifdef PCB_SHORT_SWEEPS
constexpr int Share = 10;
#else
constexpr int Share = 1;
#endif

constexpr int Count(int Full) {
  return Full / Share;
}

// What a reading gives: the value's bits, or the fault; and the warnings.
struct TOutcome {
  std::optional<std::uint64_t> Bits;
  std::optional<TFloatFaultKind> Fault;
  int Warnings = 0;
  bool operator==(const TOutcome&) const = default;
};

template <typename TRead> TOutcome Outcome(TRead Read, const std::string& Text) {
  TOutcome Result;
  try {
    Result.Bits = std::bit_cast<std::uint64_t>(Read(Text, [&](const std::string& Message) {
      EXPECT_EQ(Message, NotANumberMessage);
      ++Result.Warnings;
    }));
  } catch (const TFloatFault& Fault) {
    Result.Fault = Fault.Kind();
  }
  return Result;
}

void CheckReading(const std::string& Text) {
  const TOutcome Read = Outcome(ReadNumber, Text);
  const TOutcome Full = Outcome(ReadNumberInFull, Text);
  ASSERT_TRUE(Read == Full) << '"' << Text << "\" reads as " << std::hex << Read.Bits.value_or(0)
                            << " instead of " << Full.Bits.value_or(0);
}

void CheckText(double Value) {
  ASSERT_EQ(NumberToText(Value), DigitByDigit::NumberText(Value)) << std::hexfloat << Value;
}

// Check on the doubles from Steps below Centre to Steps above it, in ascending order.
template <typename TCheck> void ForNeighbours(double Centre, int Steps, TCheck Check) {
  double Value = Centre;
  for (int Step = 0; Step < Steps; ++Step)
    Value = std::nextafter(Value, 0.0);
  for (int Step = 0; Step < 2 * Steps + 1; ++Step) {
    Check(Value);
    Value = std::nextafter(Value, INFINITY);
  }
}

std::string RandomDigits(std::mt19937_64& Random, int Length) {
  std::string Digits;
  const bool Nines = Random() % 8 == 0;
  for (int I = 0; I < Length; ++I)
    Digits += Nines ? '9' : static_cast<char>('0' + Random() % 10);
  return Digits;
}

// Texts of the number syntax around the fast case's limits (19 digits; a decimal exponent of
// 31 in magnitude after the fraction digits; four exponent digits), and now and then a slip.
std::string RandomNumberText(std::mt19937_64& Random) {
  std::string Text(Random() % 3, ' ');
  Text += "\0+-"[Random() % 3];
  if (Text.back() == '\0')
    Text.pop_back();
  const int Integer = static_cast<int>(Random() % 22);
  Text += RandomDigits(Random, Integer);
  int Fraction = 0;
  if (Random() % 2) {
    Fraction = static_cast<int>(Random() % 22);
    Text += '.' + RandomDigits(Random, Fraction);
  }
  if (Random() % 2) {
    Text += "eE"[Random() % 2];
    const int Sign = static_cast<int>(Random() % 3);
    const int Near = Sign == 2 ? Fraction - 31 : Fraction + 31;
    int Exponent = static_cast<int>(Random() % 2 ? Random() % 40 : std::abs(Near) + Random() % 3);
    if (Random() % 16 == 0)
      Exponent = static_cast<int>(Random() % 100'000);
    Text += std::string("\0+-", 3)[static_cast<std::size_t>(Sign)];
    if (Text.back() == '\0')
      Text.pop_back();
    if (Random() % 8 == 0)
      Text += '0';
    Text += std::to_string(Exponent);
  }
  switch (Random() % 16) {
  case 0:
    Text.insert(Random() % (Text.size() + 1), 1, " ,x.e+-"[Random() % 7]);
    break;
  case 1:
    Text.clear();
    break;
  default:
    break;
  }
  return Text;
}

TEST(GeneralPath, ReadsRandomNumberTextsAsTheGeneralPath) {
  std::mt19937_64 Random(4127);
  for (int I = 0; I < Count(2'000'000); ++I)
    CheckReading(RandomNumberText(Random));
}

// Integers halfway between two doubles: the extended value is exact and its rounding to double
// a tie, to even; written plainly, with a fraction or an exponent that the fast case applies.
TEST(GeneralPath, ReadsDoubleTiesAsTheGeneralPath) {
  std::mt19937_64 Random(4129);
  for (int I = 0; I < Count(500'000); ++I) {
    const int Gap = 1 + static_cast<int>(Random() % 11); // the tie's integer below 2^64
    const std::uint64_t Mantissa = (std::uint64_t{1} << 52) | (Random() >> 12);
    const std::uint64_t Tie = (Mantissa << Gap) | (std::uint64_t{1} << (Gap - 1));
    const std::string Digits = std::to_string(Tie);
    const std::size_t Point = Random() % (Digits.size() + 1);
    const std::string Shifted = Digits.substr(0, Point) + "." + Digits.substr(Point);
    CheckReading(Digits);
    CheckReading("-" + Shifted);
    CheckReading(Shifted + "e" + std::to_string(Random() % 12));
    CheckReading(Digits + "e-" + std::to_string(Random() % 34));
  }
}

TEST(GeneralPath, ReadsTheEdgesAsTheGeneralPath) {
  const char* const Texts[] = {
      "0",
      "-0",
      ".",
      "-.",
      "+",
      "e5",
      "1e",
      "1e+",
      " ",
      "  42 ",
      "9999999999999999999",
      "-9999999999999999999",
      "18446744073709551615",
      "18446744073709551616",
      "99999999999999999999",
      "0000000000000000001",
      "00000000000000000001",
      "9007199254740993",
      "9007199254740993.0",
      "1e31",
      "1e32",
      "1e-31",
      "1e-32",
      "9999999999999999999e31",
      "9999999999999999999e-31",
      "9999999999999999999e32",
      "1.5e32",
      "1.5e-30",
      "1e0031",
      "1e00031",
      "1e9999",
      "1e-9999",
      "0e99999",
      "0.000000000000000001e-9",
      "123456789012345678.9",
      "1234567890123456789.",
      ".1234567890123456789",
      "49.1",
      "12,5",
      "1.7976931348623157e308",
      "1.7976931348623159e308",
  };
  for (const char* Text : Texts)
    CheckReading(Text);
}

TEST(GeneralPath, WritesRandomUsualValuesAsTheGeneralPath) {
  std::mt19937_64 Random(4131);
  std::uniform_real_distribution<double> Thousand(-1000, 1000);
  std::uniform_real_distribution<double> Ten(-10, 10);
  for (int I = 0; I < Count(1'000'000); ++I) {
    CheckText(Thousand(Random));
    CheckText(Ten(Random));
  }
}

// Every magnitude below 2^53, in proportion to its exponents: all the shifts of the mantissa from
// 0 to 1074, subnormals included.
TEST(GeneralPath, WritesRandomBitPatternsBelowTwoToThe53AsTheGeneralPath) {
  std::mt19937_64 Random(4133);
  for (int I = 0; I < Count(1'000'000); ++I) {
    const std::uint64_t Field = Random() % (1023 + 53);
    const std::uint64_t Bits = (Random() & 0x800F'FFFF'FFFF'FFFF) | Field << 52;
    CheckText(std::bit_cast<double>(Bits));
  }
}

// The doubles next to ties of two decimals, k + 0.005, at every scale below 2^53.
TEST(GeneralPath, WritesNearHalfHundredthsAsTheGeneralPath) {
  std::mt19937_64 Random(4137);
  for (int I = 0; I < Count(200'000); ++I) {
    const int Scale = static_cast<int>(Random() % 16);
    const double Hundredths = std::floor(std::ldexp(static_cast<double>(Random() >> 11), -53) *
                                         std::pow(10.0, Scale + 2));
    ForNeighbours(Hundredths / 100 + 0.005, 3, CheckText);
  }
}

// Next to the powers of ten (an integer digit more, a carry to the next power), to 2^53, to the
// shift of 110 bits past which the first stage is 0, and to 0.
TEST(GeneralPath, WritesTheEdgesAsTheGeneralPath) {
  const double Edges[] = {0x1p53, 0x1p-57, 0x1p-58, 5e-18, 0.005, 0.015, 99.995, 9.995};
  for (int E = -20; E <= 16; ++E)
    ForNeighbours(std::pow(10.0, E), 4, [](double Value) {
      CheckText(Value);
      CheckText(-Value);
    });
  for (double Edge : Edges)
    ForNeighbours(Edge, 4, CheckText);
  const double Specials[] = {0.0, -0.0, 0x1p-1074, 0x0.fffffffffffffp-1022, HUGE_VAL, std::nan("")};
  for (double Value : Specials)
    CheckText(Value);
}

} // namespace
