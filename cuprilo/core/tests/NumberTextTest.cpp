#include "cuprilo/core/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct TTextCase {
  double Value;
  std::string Text;
};

void PrintTo(const TTextCase& Case, std::ostream* Out) {
  *Out << std::hexfloat << Case.Value << " -> \"" << Case.Text << '"';
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Text : public testing::TestWithParam<TTextCase> {};

TEST_P(Text, IsWritten) {
  EXPECT_EQ(NumberToText(GetParam().Value), GetParam().Text);
}

// The worked examples of the result format.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Text,
                         testing::Values(TTextCase{42.05295315682281, "42.05"},
                                         TTextCase{20.648, "20.65"}, TTextCase{99.995, "100.00"},
                                         TTextCase{123456.789, "123456.79"},
                                         TTextCase{-3.14159, "-3.14"}, TTextCase{0.125, "0.13"},
                                         TTextCase{0.015, "0.02"}, TTextCase{2.675, "2.67"},
                                         TTextCase{1.005, "1.00"}, TTextCase{0x1p120, " 1.3E+0036"},
                                         TTextCase{0.0, "0.00"},
                                         TTextCase{-42.05295315682281, "-42.05"}));

// A leading "-" whenever the sign bit is set, whatever the value rounds to.
INSTANTIATE_TEST_SUITE_P(
    Sign, Text,
    testing::Values(TTextCase{-0.0, "-0.00"}, TTextCase{-0.001, "-0.00"},
                    TTextCase{-0.0049999, "-0.00"}, TTextCase{-0.005, "-0.01"},
                    TTextCase{-0x0.0000000000001p-1022, "-0.00"}, TTextCase{-1e-300, "-0.00"},
                    TTextCase{0x0.0000000000001p-1022, "0.00"}, TTextCase{-99.995, "-100.00"},
                    TTextCase{-0x1p120, "-1.3E+0036"}, TTextCase{-1e300, "-1.0E+0300"}));

// The two stages: 17 decimals below 10, 18 significant digits from 10, each to nearest; then
// half up at the second decimal. The exact expansions are in the comments.
INSTANTIATE_TEST_SUITE_P(
    Rounding, Text,
    testing::Values(TTextCase{0.005, "0.01"},              // 0.005000000000000000104...
                    TTextCase{0.0049999999999999, "0.00"}, // 0.00499999999999990...
                    TTextCase{9.995, "9.99"},              // 9.99499999999999922|...
                    TTextCase{0.995, "1.00"}, // 0.99499999999999999555...: 0.99500000000000000
                    TTextCase{0.994999, "0.99"}, TTextCase{9.999, "10.00"},
                    TTextCase{9.999999999999998, "10.00"}, TTextCase{10.0, "10.00"},
                    TTextCase{99.99999999999999, "100.00"}, TTextCase{3.0, "3.00"},
                    TTextCase{1000.005,
                              "1000.01"}, // 1000.00499999999999|545...: 18 digits reach the tie
                    TTextCase{1000.255, "1000.26"}, TTextCase{1.0 / 3, "0.33"},
                    TTextCase{2.0 / 3, "0.67"}, TTextCase{10.0 / 3, "3.33"},
                    TTextCase{0x1p-18, "0.00"}, // 17 decimals, a tie
                    TTextCase{12345678901234.5625, "12345678901234.56"},
                    TTextCase{1234567890123456.75, "1234567890123456.75"}, // exactly 18 digits
                    TTextCase{3333333333333333.5, "3333333333333333.50"},
                    TTextCase{12345678901234568.0, "12345678901234568.00"}));

// Past the 18th significant digit every digit is written as 0, up to just below 2^120.
INSTANTIATE_TEST_SUITE_P(
    Large, Text,
    testing::Values(TTextCase{1e17, "100000000000000000.00"},
                    TTextCase{123456789012345678.0, "123456789012345680.00"},
                    TTextCase{1e20, "100000000000000000000.00"},
                    TTextCase{123456789012345678901.0, "123456789012345684000.00"},
                    TTextCase{1e36, "1000000000000000040000000000000000000.00"},
                    TTextCase{0x1.fffffffffffffp119, "1329227995784915730000000000000000000.00"},
                    TTextCase{-0x1.fffffffffffffp119,
                              "-1329227995784915730000000000000000000.00"}));

// From 2^120 up: exponent form, two significant digits, again in two stages.
INSTANTIATE_TEST_SUITE_P(
    Exponent, Text,
    testing::Values(TTextCase{0x1p120, " 1.3E+0036"},
                    TTextCase{0x1.0000000000001p120, " 1.3E+0036"},
                    TTextCase{2.95e36, " 3.0E+0036"}, // 2.94999999999999999970...e36
                    TTextCase{1.25e37, " 1.2E+0037"}, // 1.2499999999999999719e37
                    TTextCase{0x1p120 * 7.49, " 1.0E+0037"}, TTextCase{1e300, " 1.0E+0300"},
                    TTextCase{9.95e307, " 1.0E+0308"},
                    TTextCase{std::numeric_limits<double>::max(), " 1.8E+0308"},
                    TTextCase{-std::numeric_limits<double>::max(), "-1.8E+0308"}));

// Not finite: never a result of the evaluation, but written all the same.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, Text,
    testing::Values(TTextCase{std::numeric_limits<double>::infinity(), "INF"},
                    TTextCase{-std::numeric_limits<double>::infinity(), "-INF"},
                    TTextCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
                    TTextCase{-std::numeric_limits<double>::quiet_NaN(), "-NAN"}));

} // namespace
