/*
 * Checks how thickness inputs become a number, a verdict and display text, or a floating point
 * fault. Table cases pass raw texts through Evaluate, which runs EvaluateThickness once and
 * gathers its messages, result or fault into a TOutcome for the suites to compare. Further suites
 * call ComputeThickness and JudgeThickness directly, where single bits, signed zeros and the exact
 * limit matter. The expectations fix an order: a known board replaces the nominal first, then
 * length, width, voltage and nominal are read, and a fault ends the run there.
 */
#include "cuprilo/core/Thickness.h"

#include "cuprilo/core/Extended.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Holds the prefix that Evaluate puts before the message, so one Log comparison covers both the
// kind of call and its text.
const std::string Warning = "warning: Vstupní parametr není číslo";
const std::string Replaced70 = "nominal: 70";

// One evaluation with the window's two operations recorded in the order they were called.
struct TOutcome {
  std::vector<std::string> Log;
  // After Evaluate returns, one of Result and Fault is set and the other is empty.
  std::optional<TThicknessResult> Result;
  std::optional<TFloatFaultKind> Fault;
  // Stays empty when nothing was thrown; otherwise it also explains a missing Result in the
  // failure message of the Evaluated test.
  std::string FaultText;
};

// Turns a thrown TFloatFault into data, so that a test can check the fault together with the calls
// made before it. An exception of another type passes through and fails the test.
TOutcome Evaluate(const TThicknessTexts& Texts) {
  TOutcome Outcome;
  // Both lambdas write to Outcome by reference, so entries made before a throw are still there
  // when the catch block runs. They share one vector because the relative order of replacements
  // and warnings is part of what is checked.
  const TWarning Warn = [&](const std::string& Message) {
    Outcome.Log.push_back("warning: " + Message);
  };
  const TNominalReplaced Replaced = [&](const std::string& Text) {
    Outcome.Log.push_back("nominal: " + Text);
  };
  try {
    Outcome.Result = EvaluateThickness(Texts, Warn, Replaced);
  } catch (const TFloatFault& Fault) {
    Outcome.Fault = Fault.Kind();
    Outcome.FaultText = Fault.what();
  }
  return Outcome;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal, and allows no rounding tolerance.
std::uint64_t BitsOf(double Value) {
  return std::bit_cast<std::uint64_t>(Value);
}

// One input that must finish without a fault. Text that is not a number adds a warning and counts
// as zero: "12,5" as length gives thickness 0.00, and with nominal 35 the limit 25 is greater than
// 0, so the verdict is Fail.
struct TEvaluated {
  // Shown by PrintTo only. The suites are instantiated without a name generator, so GoogleTest
  // numbers the cases by position, and inserting one in the middle shifts the numbers after it.
  const char* Name;
  TThicknessTexts Texts; // Board, Nominal, Length, Width, Voltage
  std::vector<std::string> Log;
  // The nominal in force after the board lookup. A known board gives "70" whatever was typed, even
  // "" or "tl. Cu?". The lookup needs the exact board text: a blank at either end, another letter
  // case, a trailing NUL or a missing last character leaves the typed nominal as it was, and
  // unreadable text such as "x" is kept too.
  std::string NominalText;
  // Fail when nominal minus 10 is greater than the unrounded thickness. Length 100, width 1 and
  // voltage 49.1 give about 42.053: nominal 52.06 has limit 42.06 and fails, while 35 has limit 25
  // and passes. An empty nominal counts as 0, so its limit is -10 and the case passes.
  TVerdict Verdict;
  // Two decimals for ordinary sizes, with the sign of a negative zero kept as "-0.00". Very large
  // values take the exponent form, where a blank stands in the place of the minus: length 1e40
  // gives 2.0648e41, shown as " 2.1E+0041". A result too small for a double is no fault and shows
  // as "0.00".
  std::string ResultText;
};

// GoogleTest finds this overload through the namespace of the type; without it a failing case
// would be printed as raw bytes.
void PrintTo(const TEvaluated& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Evaluated : public testing::TestWithParam<TEvaluated> {};

TEST_P(Evaluated, GivesVerdictAndText) {
  const TEvaluated& Case = GetParam();
  const TOutcome Outcome = Evaluate(Case.Texts);
  // Compared before the ASSERT below, so that a case which faults unexpectedly still reports what
  // was logged. Vector equality also catches missing, extra and reordered calls.
  EXPECT_EQ(Outcome.Log, Case.Log);
  // Must be an ASSERT, since the lines below dereference the optional.
  ASSERT_TRUE(Outcome.Result) << Outcome.FaultText;
  EXPECT_EQ(Outcome.Result->NominalText, Case.NominalText);
  EXPECT_EQ(Outcome.Result->Verdict, Case.Verdict);
  EXPECT_EQ(Outcome.Result->ResultText, Case.ResultText);
  // Ties the text to the returned number, so the two cannot drift apart even if the expected
  // string matches.
  EXPECT_EQ(Outcome.Result->ResultText, NumberToText(Outcome.Result->Thickness));
}

// The edge cases of an evaluation, and the neighbours that show what they hinge on.
INSTANTIATE_TEST_SUITE_P(
    Part21, Evaluated,
    testing::Values(
        TEvaluated{"Measured", {"", "35", "100", "1", "49.1"}, {}, "35", TVerdict::Pass, "42.05"},
        TEvaluated{"KnownBoard4127v3",
                   {"4127v3", "35", "100", "1", "49.1"},
                   {Replaced70},
                   "70",
                   TVerdict::Fail,
                   "42.05"},
        TEvaluated{"KnownBoard4129v1AnyNominalText",
                   {"4129v1", "tl. Cu?", "100", "1", "49.1"},
                   {Replaced70},
                   "70",
                   TVerdict::Fail,
                   "42.05"},
        TEvaluated{"KnownBoardEmptyNominal",
                   {"4127v3", "", "100", "1", "49.1"},
                   {Replaced70},
                   "70",
                   TVerdict::Fail,
                   "42.05"},
        TEvaluated{"TrailingBlankNoReplacement",
                   {"4127v3 ", "35", "100", "1", "49.1"},
                   {},
                   "35",
                   TVerdict::Pass,
                   "42.05"},
        TEvaluated{"OtherCaseNoReplacement",
                   {"4127V3", "35", "100", "1", "49.1"},
                   {},
                   "35",
                   TVerdict::Pass,
                   "42.05"},
        TEvaluated{"LeadingBlankNoReplacement",
                   {" 4129v1", "35", "100", "1", "49.1"},
                   {},
                   "35",
                   TVerdict::Pass,
                   "42.05"},
        TEvaluated{"EmbeddedNulNoReplacement",
                   {std::string("4127v3\0", 7), "35", "100", "1", "49.1"},
                   {},
                   "35",
                   TVerdict::Pass,
                   "42.05"},
        TEvaluated{"PrefixNoReplacement",
                   {"4127v", "35", "100", "1", "49.1"},
                   {},
                   "35",
                   TVerdict::Pass,
                   "42.05"},
        TEvaluated{
            "UnitMeasurements", {"", "30", "1", "1", "1"}, {}, "30", TVerdict::Pass, "20.65"},
        TEvaluated{
            "ZeroLengthAtTheLimit", {"", "10", "0", "2", "49.1"}, {}, "10", TVerdict::Pass, "0.00"},
        TEvaluated{"JustOverTheLimit",
                   {"", "52.06", "100", "1", "49.1"},
                   {},
                   "52.06",
                   TVerdict::Fail,
                   "42.05"},
        TEvaluated{
            "EmptyNominal", {"", "", "100", "1", "49.1"}, {Warning}, "", TVerdict::Pass, "42.05"},
        TEvaluated{"CommaInLength",
                   {"", "35", "12,5", "1", "49.1"},
                   {Warning},
                   "35",
                   TVerdict::Fail,
                   "0.00"},
        TEvaluated{
            "NegativeVoltage", {"", "35", "100", "1", "-49.1"}, {}, "35", TVerdict::Fail, "-42.05"},
        TEvaluated{
            "NegativeZeroLength", {"", "10", "-0", "1", "49.1"}, {}, "10", TVerdict::Pass, "-0.00"},
        TEvaluated{"TwoWarningsInOrderThenResult",
                   {"", "x", "12,5", "1", "49.1"},
                   {Warning, Warning},
                   "x",
                   TVerdict::Pass,
                   "0.00"},
        TEvaluated{
            "ExponentForm", {"", "35", "1e40", "1", "1"}, {}, "35", TVerdict::Pass, " 2.1E+0041"},
        TEvaluated{
            "LargestFinite", {"", "35", "3e306", "1", "1"}, {}, "35", TVerdict::Pass, " 6.2E+0307"},
        TEvaluated{"SubnormalLength",
                   {"", "35", "5e-324", "1e300", "1e300"},
                   {},
                   "35",
                   TVerdict::Fail,
                   "0.00"}));

// One input that must end in a fault. The log shows how far reading got: with length "1e400" the
// unreadable width and voltage add no warnings, and with voltage "-1e999" the bad length and width
// have warned but the bad nominal has not.
struct TFaulted {
  const char* Name;
  TThicknessTexts Texts;
  std::vector<std::string> Log; // all that happened before the fault
  // A zero divisor gives DivisionByZero when the length is nonzero and InvalidOperation when the
  // length is zero too. That is why an empty width alone and three empty measurements end
  // differently, though each empty text merely reads as 0.
  TFloatFaultKind Fault;
  std::string FaultText;
};

void PrintTo(const TFaulted& Case, std::ostream* Out) {
  *Out << Case.Name;
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Faulted : public testing::TestWithParam<TFaulted> {};

TEST_P(Faulted, StopsWithTheFaultAfterWhatHappenedBefore) {
  const TFaulted& Case = GetParam();
  const TOutcome Outcome = Evaluate(Case.Texts);
  EXPECT_FALSE(Outcome.Result);
  // Stops here if nothing was thrown, because the next line dereferences Fault.
  ASSERT_TRUE(Outcome.Fault);
  EXPECT_EQ(*Outcome.Fault, Case.Fault);
  EXPECT_EQ(Outcome.FaultText, Case.FaultText);
  EXPECT_EQ(Outcome.Log, Case.Log);
}

// These are compared with what() in full, so a change of wording in the fault type breaks the
// Faulted cases.
const std::string DivisionByZero = "Floating point division by zero";
const std::string Invalid = "Invalid floating point operation";
const std::string Overflow = "Floating point overflow";

INSTANTIATE_TEST_SUITE_P(Part21, Faulted,
                         testing::Values(TFaulted{"EmptyWidth",
                                                  {"", "35", "100", "", "49.1"},
                                                  {Warning},
                                                  TFloatFaultKind::DivisionByZero,
                                                  DivisionByZero},
                                         TFaulted{"ZeroVoltage",
                                                  {"", "35", "100", "1", "0"},
                                                  {},
                                                  TFloatFaultKind::DivisionByZero,
                                                  DivisionByZero},
                                         TFaulted{"NegativeZeroWidth",
                                                  {"", "35", "100", "-0", "49.1"},
                                                  {},
                                                  TFloatFaultKind::DivisionByZero,
                                                  DivisionByZero},
                                         TFaulted{"KnownBoardThenEmptyWidth",
                                                  {"4129v1", "35", "100", "", "49.1"},
                                                  {Replaced70, Warning},
                                                  TFloatFaultKind::DivisionByZero,
                                                  DivisionByZero},
                                         TFaulted{"ThreeEmpty",
                                                  {"", "35", "", "", ""},
                                                  {Warning, Warning, Warning},
                                                  TFloatFaultKind::InvalidOperation,
                                                  Invalid},
                                         TFaulted{"FourEmpty",
                                                  {"", "", "", "", ""},
                                                  {Warning, Warning, Warning, Warning},
                                                  TFloatFaultKind::InvalidOperation,
                                                  Invalid},
                                         TFaulted{"ZeroOverZero",
                                                  {"", "35", "0", "0", "1"},
                                                  {},
                                                  TFloatFaultKind::InvalidOperation,
                                                  Invalid},
                                         TFaulted{"LengthOverflowsNothingLaterRead",
                                                  {"4127v3", "y", "1e400", "x", "z"},
                                                  {Replaced70},
                                                  TFloatFaultKind::Overflow,
                                                  Overflow},
                                         TFaulted{"VoltageOverflowsAfterTwoWarnings",
                                                  {"", "y", "abc", "x", "-1e999"},
                                                  {Warning, Warning},
                                                  TFloatFaultKind::Overflow,
                                                  Overflow},
                                         TFaulted{"NominalOverflows",
                                                  {"", "1e309", "100", "1", "49.1"},
                                                  {},
                                                  TFloatFaultKind::Overflow,
                                                  Overflow},
                                         TFaulted{"XOverflows",
                                                  {"", "35", "1e300", "1e-300", "1e-10"},
                                                  {},
                                                  TFloatFaultKind::Overflow,
                                                  Overflow},
                                         TFaulted{"OnlyAOverflows",
                                                  {"", "35", "1e307", "1", "1"},
                                                  {},
                                                  TFloatFaultKind::Overflow,
                                                  Overflow}));

// The thickness a bit for bit, as an exact model of the 64-bit-mantissa arithmetic gives it.
struct TComputed {
  // Filled in the order length, width, voltage, nominal, unlike TThicknessTexts, where the nominal
  // comes before the measurements. The cases leave the nominal at 0.
  TThicknessInput Input;
  // The sign of a zero counts: length 0 with width -1 must give -0.0.
  double Thickness;
};

void PrintTo(const TComputed& Case, std::ostream* Out) {
  *Out << Case.Input.Length << ' ' << Case.Input.Width << ' ' << Case.Input.Voltage;
}

// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class Computed : public testing::TestWithParam<TComputed> {};

TEST_P(Computed, IsTheExtendedResult) {
  const TComputed& Case = GetParam();
  // The value streamed in hexadecimal appears only on failure and can be set directly against the
  // hexadecimal literals in the tables.
  EXPECT_EQ(BitsOf(ComputeThickness(Case.Input)), BitsOf(Case.Thickness))
      << std::hexfloat << ComputeThickness(Case.Input);
}

// These run whatever the format of long double. The first gives the factor for unit measurements,
// 20.648, and the second scales it: 12.5 x 20.648 = 258.1.
INSTANTIATE_TEST_SUITE_P(Exact, Computed,
                         testing::Values(TComputed{{1, 1, 1, 0}, 20.648},
                                         TComputed{{12.5, 1, 1, 0}, 258.1},
                                         TComputed{{0, 1, 49.1, 0}, 0.0},
                                         TComputed{{-0.0, 1, 49.1, 0}, -0.0},
                                         TComputed{{0, -1, 49.1, 0}, -0.0}));

// Where the extended intermediates decide the last bit: with every step in double the first
// two would end one unit lower or higher (0x1.506c72b46630fp+5, 0x1.cc9fa7d53178bp+2), with
// 53.4 held as a double the third would be 0x1.cbbd999999998p+10, and the fourth, W x U =
// 1e-600, is 0 in double, a division by zero.
// A GoogleTest suite, named for what its cases show.
// NOLINTNEXTLINE(readability-identifier-naming)
class ExtendedComputed : public Computed {};

TEST_P(ExtendedComputed, IsTheExtendedResult) {
  // The check is made at run time, so on other formats the cases are reported as skipped instead
  // of failing on their last bits.
  if (!ExtendedIsX87Format)
    GTEST_SKIP() << "long double is not the 64-bit-mantissa format here";
  const TComputed& Case = GetParam();
  EXPECT_EQ(BitsOf(ComputeThickness(Case.Input)), BitsOf(Case.Thickness))
      << std::hexfloat << ComputeThickness(Case.Input);
}

// The third can be followed by hand: 228 / (0.8 x 3.2) = 89.0625, and 89.0625 x 20.648 =
// 1838.9625, which the literal holds to the nearest double.
INSTANTIATE_TEST_SUITE_P(ExtendedOnly, ExtendedComputed,
                         testing::Values(TComputed{{100, 1, 49.1, 0}, 0x1.506c72b466310p+5},
                                         TComputed{{136.26, 4.3, 90.91, 0}, 0x1.cc9fa7d531789p+2},
                                         TComputed{{228, 0.8, 3.2, 0}, 0x1.cbbd999999999p+10},
                                         TComputed{{1e-300, 1e-300, 1e-300, 0},
                                                   0x1.ed500cdb7e38cp+1000}));

TEST(ComputeThickness, FaultKinds) {
  // Gives the kind of fault, or nullopt when the computation finishes; the thickness itself is
  // dropped.
  const auto KindOf = [](TThicknessInput Input) -> std::optional<TFloatFaultKind> {
    try {
      ComputeThickness(Input);
    } catch (const TFloatFault& Fault) {
      return Fault.Kind();
    }
    return std::nullopt;
  };
  EXPECT_EQ(KindOf({1, 0, 5, 0}), TFloatFaultKind::DivisionByZero);
  // The sign of a zero divisor does not matter: 5 x -0.0 is -0.0 and still counts as division by
  // zero.
  EXPECT_EQ(KindOf({-1, 5, -0.0, 0}), TFloatFaultKind::DivisionByZero);
  EXPECT_EQ(KindOf({0, 0, 5, 0}), TFloatFaultKind::InvalidOperation);
  EXPECT_EQ(KindOf({-0.0, 0, 0, 0}), TFloatFaultKind::InvalidOperation);
  // The quotient is about 1e610, which a 64-bit-mantissa long double could hold but a double
  // cannot, so Overflow is expected here.
  EXPECT_EQ(KindOf({1e300, 1e-300, 1e-10, 0}), TFloatFaultKind::Overflow);
  // The quotient -1e307 fits a double, but times 20.648 it is about -2.06e308, past the largest
  // double of about 1.8e308. The next case reaches only about 6.2e307 and passes.
  EXPECT_EQ(KindOf({-1e307, 1, 1, 0}), TFloatFaultKind::Overflow);
  EXPECT_EQ(KindOf({3e306, 1, 1, 0}), std::nullopt);
}

// Takes the nominal, then the thickness. Equality passes: 35 - 10 = 25 against 25 is Pass, and the
// next double below 25 is already Fail. The pair around -10 shows the same edge with a negative
// limit, and the last case shows that 0 is not greater than -0.0.
TEST(JudgeThickness, FailsOnlyWhenTheLimitIsGreater) {
  EXPECT_EQ(JudgeThickness(35, 25), TVerdict::Pass);
  EXPECT_EQ(JudgeThickness(35, 24.999999999999996), TVerdict::Fail);
  EXPECT_EQ(JudgeThickness(35, 42.05), TVerdict::Pass);
  EXPECT_EQ(JudgeThickness(70, 42.05), TVerdict::Fail);
  EXPECT_EQ(JudgeThickness(0, -10), TVerdict::Pass);
  EXPECT_EQ(JudgeThickness(0, -10.000000000000002), TVerdict::Fail);
  EXPECT_EQ(JudgeThickness(10, -0.0), TVerdict::Pass);
}

TEST(JudgeThickness, LimitIsAnExtendedIntermediate) {
  // Doubles near 2^56 are 16 apart, so an excess of 6 is lost there, while a 64-bit mantissa still
  // resolves steps of 1/128. Without that format the expected Fail cannot be told from equality.
  if (!ExtendedIsX87Format)
    GTEST_SKIP() << "long double is not the 64-bit-mantissa format here";
  // T - 10 = 2^56 + 6 exactly; in double it would round to 2^56, not greater than a.
  EXPECT_EQ(JudgeThickness(0x1p56 + 16, 0x1p56), TVerdict::Fail);
}

TEST(VerdictText, CzechWords) {
  EXPECT_EQ(VerdictText(TVerdict::Pass), "Vyhovuje");
  EXPECT_EQ(VerdictText(TVerdict::Fail), "Nevyhovuje");
}

TEST(KnownBoards, TwoBoardsOfSeventy) {
  // An ASSERT, because indexing below is valid only if both entries exist. The Evaluated and
  // Faulted cases rely on these same names and on the value 70.
  ASSERT_EQ(KnownBoards.size(), 2u);
  EXPECT_EQ(KnownBoards[0].Board, "4127v3");
  EXPECT_EQ(KnownBoards[1].Board, "4129v1");
  EXPECT_EQ(KnownBoards[0].Nominal, "70");
  EXPECT_EQ(KnownBoards[1].Nominal, "70");
}

TEST(EvaluateThickness, ResultHoldsTheNumbersRead) {
  // A leading blank, a plus sign and an exponent are all readable numbers. The typed nominal 35
  // must not reach the result, since the known board replaces it with 70.
  const TOutcome Outcome = Evaluate({"4127v3", "35", " 100", "+1", "49.1e0"});
  ASSERT_TRUE(Outcome.Result);
  const TThicknessInput& In = Outcome.Result->Input;
  EXPECT_EQ(In.Length, 100);
  EXPECT_EQ(In.Width, 1);
  EXPECT_EQ(In.Voltage, 49.1);
  EXPECT_EQ(In.Nominal, 70);
  // Exact equality is intended: recomputing from the returned inputs must give the same double, so
  // Input holds the values that were really used.
  EXPECT_EQ(Outcome.Result->Thickness, ComputeThickness(In));
}

// The input gives cause for both calls, a known board for the replacement and the length "x" for a
// warning, so a missing null check on either would show. The results are those of a run with
// handlers: nominal "70", and length read as 0.
TEST(EvaluateThickness, EmptyOperationsAreNotCalled) {
  const TThicknessResult Result =
      EvaluateThickness({"4127v3", "35", "x", "1", "49.1"}, nullptr, nullptr);
  EXPECT_EQ(Result.NominalText, "70");
  EXPECT_EQ(Result.ResultText, "0.00");
}

} // namespace
