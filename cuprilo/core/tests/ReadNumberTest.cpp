#include "cuprilo/core/Extended.h"
#include "cuprilo/core/FloatFault.h"
#include "cuprilo/core/NumberReading.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// ReadNumber with a warning operation that records what it was called with.
struct TReading {
  double Value = -1;
  std::vector<std::string> Warnings;
};

TReading Read(const std::string& Text) {
  TReading R;
  R.Value = ReadNumber(Text, [&](const std::string& Message) { R.Warnings.push_back(Message); });
  return R;
}

std::uint64_t BitsOf(double Value) {
  return std::bit_cast<std::uint64_t>(Value);
}

// A field text as a test name shows it: quoted, control bytes escaped, a long one abridged.
void ShowText(const std::string& Text, std::ostream* Out) {
  *Out << '"';
  for (std::size_t I = 0; I < Text.size() && I < 40; ++I) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    if (Byte < 0x20 || Byte == 0x7F)
      *Out << "\\x"
           << "0123456789ABCDEF"[Byte >> 4] << "0123456789ABCDEF"[Byte & 15];
    else
      *Out << Text[I];
  }
  if (Text.size() > 40)
    *Out << "...(" << Text.size() << " bytes)";
  *Out << '"';
}

// A text that is not a number, or overflows.
struct TText {
  TText(const char* Chars) : Text(Chars) {}
  TText(std::string String) : Text(std::move(String)) {}
  std::string Text;
};

void PrintTo(const TText& Case, std::ostream* Out) {
  ShowText(Case.Text, Out);
}

struct TAccepted {
  std::string Text;
  double Value; // compared bit for bit, so the sign of a zero counts
};

void PrintTo(const TAccepted& Case, std::ostream* Out) {
  ShowText(Case.Text, Out);
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Accepted : public testing::TestWithParam<TAccepted> {};

TEST_P(Accepted, ReadsTheValueWithoutWarning) {
  const TReading R = Read(GetParam().Text);
  EXPECT_TRUE(R.Warnings.empty());
  EXPECT_EQ(BitsOf(R.Value), BitsOf(GetParam().Value))
      << std::hexfloat << R.Value << " instead of " << GetParam().Value;
}

// Ordinary numbers: the 64-bit-mantissa reading gives the nearest double for all of these.
INSTANTIATE_TEST_SUITE_P(
    Ordinary, Accepted,
    testing::Values(TAccepted{"0", 0.0}, TAccepted{"42", 42.0}, TAccepted{"49.1", 49.1},
                    TAccepted{"100", 100.0}, TAccepted{"35", 35.0}, TAccepted{"0.1", 0.1},
                    TAccepted{"0.3", 0.3}, TAccepted{"1.1", 1.1}, TAccepted{"8.5", 8.5},
                    TAccepted{"  49.1", 49.1}, TAccepted{"+49.1", 49.1}, TAccepted{"-49.1", -49.1},
                    TAccepted{"   -49.1", -49.1}, TAccepted{".5", 0.5}, TAccepted{"5.", 5.0},
                    TAccepted{"00012", 12.0}, TAccepted{"1E5", 1e5}, TAccepted{"1e5", 1e5},
                    TAccepted{"1e+5", 1e5}, TAccepted{"1e-5", 1e-5}, TAccepted{"1.5E2", 150.0},
                    TAccepted{"1E0", 1.0}, TAccepted{"  -0.25e-1", -0.025},
                    TAccepted{"1e00000000000000000005", 1e5}, TAccepted{"1e22", 1e22},
                    TAccepted{"1e23", 1e23}, TAccepted{"1e300", 1e300},
                    TAccepted{"12345678901234567890", 12345678901234567890.0},
                    TAccepted{"123456789012345678901234567890", 123456789012345678901234567890.0},
                    TAccepted{"0.000000000000000000000000000001", 1e-30},
                    TAccepted{"9.87654321e-300", 9.87654321e-300}));

// No digits before the exponent, or none at all beside a period: 0 without a warning; the sign
// stays on the zero.
INSTANTIATE_TEST_SUITE_P(NoDigits, Accepted,
                         testing::Values(TAccepted{".", 0.0}, TAccepted{"E5", 0.0},
                                         TAccepted{"e-7", 0.0}, TAccepted{"  .e+3", 0.0},
                                         TAccepted{"+E5", 0.0}, TAccepted{"-.", -0.0},
                                         TAccepted{"-0", -0.0}, TAccepted{"+0", 0.0},
                                         TAccepted{"-0.000", -0.0}, TAccepted{"0e999999", 0.0}));

// The edges of double's range: the largest finite value, the smallest normal one, subnormals,
// and what rounds to 0 silently.
INSTANTIATE_TEST_SUITE_P(
    Range, Accepted,
    testing::Values(TAccepted{"1.7976931348623157e308", std::numeric_limits<double>::max()},
                    TAccepted{"1.7976931348623158e308", std::numeric_limits<double>::max()},
                    TAccepted{"-1.7976931348623158e308", -std::numeric_limits<double>::max()},
                    TAccepted{"2.2250738585072014e-308", std::numeric_limits<double>::min()},
                    TAccepted{"4.9406564584124654e-324", 0x0.0000000000001p-1022},
                    TAccepted{"3e-324", 0x0.0000000000001p-1022},
                    TAccepted{"2.4703282292062328e-324", 0x0.0000000000001p-1022},
                    TAccepted{"2.4703282292062327e-324", 0.0}, TAccepted{"1e-324", 0.0},
                    TAccepted{"1e-320", 0x0.00000000007e8p-1022},
                    TAccepted{"1e-310", 0x0.012688b70e62bp-1022}, TAccepted{"1e-400", 0.0},
                    TAccepted{"-1e-400", -0.0}, TAccepted{"1e-5119", 0.0},
                    TAccepted{"1e-99999999999999999999999", 0.0},
                    TAccepted{"0." + std::string(6000, '0') + "1e6000", 0.1}));

// What only the 64-bit-mantissa format gives (values from an exact model of that arithmetic): a
// digit run rounded to 64 bits and then to double lands one unit off the nearest double, digits
// past the 64th bit are lost before the rounding to double, and the extended range holds what
// lies beyond double's on the way.
// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class ExtendedReading : public Accepted {};

TEST_P(ExtendedReading, ReadsTheValueWithoutWarning) {
  if (!ExtendedIsX87Format)
    GTEST_SKIP() << "long double is not the 64-bit-mantissa format here";
  const TReading R = Read(GetParam().Text);
  EXPECT_TRUE(R.Warnings.empty());
  EXPECT_EQ(BitsOf(R.Value), BitsOf(GetParam().Value))
      << std::hexfloat << R.Value << " instead of " << GetParam().Value;
}

INSTANTIATE_TEST_SUITE_P(
    ExtendedOnly, ExtendedReading,
    testing::Values(
        TAccepted{".544738", 0x1.16e7e62dc6e2ap-1},      // nearest: 0x1.16e7e62dc6e2bp-1
        TAccepted{"20.220814442", 0x1.438874b96dfdep+4}, // nearest: 0x1.438874b96dfdfp+4
        TAccepted{"25.7394482", 0x1.9bd4c7a2c1608p+4},   // nearest: 0x1.9bd4c7a2c1609p+4
        TAccepted{"9007199254740993.0000000001", 0x1p53},
        TAccepted{std::string("1").append(400, '0') + "e-400", 1.0}, // 1e400 on the way
        TAccepted{"0.5e-323", 0x0.0000000000001p-1022},              // 10^-324 on the way
        // The midpoint between the largest double and 2^1024, which as a value would round to
        // 2^1024 (overflow), typed out in full: the 309 digits accumulate to just below it.
        TAccepted{"179769313486231580793728971405303415079934132710037826936173778980444968292"
                  "764750946649017977587207096330286416692887910946555547851940402630657488671"
                  "505820681908902000708383676273854845817711531764475730270069855571366959622"
                  "842914819860834936475292719074168444365510704342711559699508093042880177904"
                  "174497792",
                  std::numeric_limits<double>::max()}));

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Rejected : public testing::TestWithParam<TText> {};

TEST_P(Rejected, WarnsOnceAndReadsZero) {
  const TReading R = Read(GetParam().Text);
  EXPECT_EQ(R.Warnings, std::vector<std::string>{"Vstupní parametr není číslo"});
  EXPECT_EQ(BitsOf(R.Value), BitsOf(0.0)) << R.Value;
}

INSTANTIATE_TEST_SUITE_P(NotANumber, Rejected,
                         testing::ValuesIn(std::vector<TText>{"",
                                                              " ",
                                                              "     ",
                                                              "+",
                                                              "-",
                                                              "   -",
                                                              "12,5",
                                                              "49.1 ",
                                                              "49.1mV",
                                                              " 49.1 mV",
                                                              "1e",
                                                              "1e+",
                                                              "1E-",
                                                              "E",
                                                              "e",
                                                              ".e",
                                                              "-e5x",
                                                              "1.2.3",
                                                              "--1",
                                                              "+-1",
                                                              "- 1",
                                                              "1 000",
                                                              "\t1",
                                                              "1\t",
                                                              "1\n",
                                                              "\n",
                                                              "0x10",
                                                              "inf",
                                                              "-inf",
                                                              "nan",
                                                              "NaN",
                                                              "1e5.5",
                                                              "1e5 ",
                                                              "1E5E5",
                                                              ". ",
                                                              "1..",
                                                              "1d5",
                                                              "1e+-5",
                                                              "١",
                                                              "\xEF\xBC\x91",
                                                              "1\xC2\xA0",
                                                              std::string("1\0", 2),
                                                              std::string("\0", 1),
                                                              "12.5%",
                                                              "1,",
                                                              ",5",
                                                              "5°",
                                                              "+.E",
                                                              "Vyhovuje"}));

void ExpectOverflow(const std::string& Text) {
  std::vector<std::string> Warnings;
  try {
    ReadNumber(Text, [&](const std::string& Message) { Warnings.push_back(Message); });
    ADD_FAILURE() << "no fault";
  } catch (const TFloatFault& Fault) {
    EXPECT_EQ(Fault.Kind(), TFloatFaultKind::Overflow);
    EXPECT_STREQ(Fault.what(), "Floating point overflow");
  }
  EXPECT_TRUE(Warnings.empty());
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Overflows : public testing::TestWithParam<TText> {};

TEST_P(Overflows, IsTheOverflowFaultWithoutWarning) {
  ExpectOverflow(GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Overflow, Overflows,
                         testing::ValuesIn(std::vector<TText>{
                             "1e309", "-1e309", "1.8e308", "1.7976931348623159e308",
                             "-1.7976931348623159e308", "1e400", "1e4931", "1e5000", "1e5120",
                             "1e99999999999999999999999", "0.001e312", std::string(400, '9')}));

// The digits alone beyond the extended range, whatever the exponent after them: there the
// accumulation with a 64-bit mantissa overflows (documented).
TEST(ReadNumber, DigitRunBeyondTheExtendedRangeOverflows) {
  if (!ExtendedIsX87Format)
    GTEST_SKIP() << "long double is not the 64-bit-mantissa format here";
  ExpectOverflow(std::string("1").append(5000, '0') + "e-5000");
  ExpectOverflow(std::string(4940, '9') + "e-4900");
}

TEST(FloatFault, MessagesAreThePlatformTexts) {
  EXPECT_STREQ(TFloatFault(TFloatFaultKind::DivisionByZero).what(),
               "Floating point division by zero");
  EXPECT_STREQ(TFloatFault(TFloatFaultKind::InvalidOperation).what(),
               "Invalid floating point operation");
  EXPECT_STREQ(TFloatFault(TFloatFaultKind::Overflow).what(), "Floating point overflow");
  const std::runtime_error& AsError = TFloatFault(TFloatFaultKind::Overflow);
  EXPECT_STREQ(AsError.what(), "Floating point overflow");
}

TEST(ReadNumber, EmptyWarningOperationIsNotCalled) {
  EXPECT_EQ(ReadNumber("abc", nullptr), 0.0);
  EXPECT_EQ(ReadNumber("2.5", nullptr), 2.5);
}

} // namespace
