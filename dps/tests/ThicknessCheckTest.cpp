/*
 * Feeds five field texts to CheckThickness and compares what it leaves in a TThicknessCheck: the
 * nominal used, the warnings, and either a result or a fault. The same cases then go straight to
 * EvaluateThickness, which reports warnings and the nominal through callbacks and a fault by
 * throwing, and both ways must agree. ThicknessLine and ThicknessJson read the filled object, so
 * CheckThickness comes first. Each test reuses one object, so every call must replace what the
 * last one left.
 */
#include "dps/ThicknessCheck.h"

#include <charconv>
#include <gtest/gtest.h>

namespace {

const std::string NotANumber = "Vstupní parametr není číslo";

struct TCase {
  TThicknessTexts Texts; // board, nominal, length, width, voltage
  // The board can override the given nominal: "4127v3" turns 35 into 70 and "4129v1" fills an
  // empty one. The match is exact, so a trailing blank or a capital V leaves 35 in place.
  std::string NominalUsed;
  // In the order the texts are converted, the nominal last. An overflow stops the conversion, so
  // "1e400" as the length leaves the empty fields after it without a warning.
  std::vector<std::string_view> Warned; // the field of each warning
  // The nominal decides the verdict but not the number: 42.05 passes against 35 and fails against
  // 70.
  std::string Line;                     // empty for a fault
  // A text that is no number counts as zero after its warning, so the fault comes from the
  // arithmetic: a width of "1 " divides by zero, and three empty texts give zero by zero, an
  // invalid operation.
  std::string Fault;                    // empty without one
};

// The measurements, warnings and faults of the thickness check, with the texts the window shows;
// no verdict after a warning.
const TCase Cases[] = {
    {{"", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"4127v3", "35", "100", "1", "49.1"}, "70", {}, "42.05\tNevyhovuje", ""},
    {{"4129v1", "", "100", "1", "49.1"}, "70", {}, "42.05\tNevyhovuje", ""},
    {{"4127v3 ", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"4127V3", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"", "", "1", "1", "1"}, "", {"tl_cu"}, "20.65", ""},
    {{"", "10", "0", "1", "1"}, "10", {}, "0.00\tVyhovuje", ""},
    {{"", "10", "12,5", "1", "1"}, "10", {"delka"}, "0.00", ""},
    {{"", "35", "100", "1", "-49.1"}, "35", {}, "-42.05\tNevyhovuje", ""},
    {{"", "35", "1e36", "1", "1"}, "35", {}, "2.1E+0037\tVyhovuje", ""},
    {{"", "x", "100", "1 ", "49.1"},
     "x",
     {"sirka", "tl_cu"},
     "",
     "Floating point division by zero"},
    {{"", "35", "", "", ""},
     "35",
     {"delka", "sirka", "napeti"},
     "",
     "Invalid floating point operation"},
    {{"", "", "1e400", "", ""}, "", {}, "", "Floating point overflow"},
    {{"", "", "x", "1e400", "y"}, "", {"delka"}, "", "Floating point overflow"},
    {{"", "35", "1e308", "1e-10", "1"}, "35", {}, "", "Floating point overflow"},
};

TEST(ThicknessCheck, AsTheWindowShowsIt) {
  TThicknessCheck Check;
  for (const TCase& Case : Cases) {
    // Board and nominal are not part of this label, so several rows share "100/1/49.1".
    const std::string What = Case.Texts.Length + '/' + Case.Texts.Width + '/' + Case.Texts.Voltage;
    CheckThickness(Case.Texts, Check);
    EXPECT_EQ(Check.NominalUsed, Case.NominalUsed) << What;
    EXPECT_EQ(Check.Warned, Case.Warned) << What;
    // Stops the test on unequal sizes, since the loop below would ask for warnings that do not
    // exist.
    ASSERT_EQ(Check.Warnings.size(), Case.Warned.size()) << What;
    for (std::size_t I = 0; I < Case.Warned.size(); ++I)
      EXPECT_EQ(Check.NamedWarning(I), std::string(Case.Warned[I]) + ": " + NotANumber) << What;
    EXPECT_EQ(Check.Fault.value_or(""), Case.Fault) << What;
    // A result and a fault exclude each other; each case must leave one of them.
    EXPECT_EQ(Check.Result.has_value(), Case.Fault.empty()) << What;
    // The tab in the expected line stands for a verdict. A fault's line is empty, so no verdict is
    // expected there either.
    EXPECT_EQ(Check.Verdict().has_value(), Case.Line.find('\t') != std::string::npos) << What;
    if (Check.Result) {
      EXPECT_EQ(ThicknessLine(Check), Case.Line) << What;
    }
  }
}

// The same texts straight through the core: the same answer, warnings and fault.
TEST(ThicknessCheck, AgreesWithTheCore) {
  TThicknessCheck Check;
  for (const TCase& Case : Cases) {
    std::vector<std::string> Warnings;
    // Starts as the given text, which has to stand if EvaluateThickness throws before it reports a
    // nominal.
    std::string Nominal = Case.Texts.Nominal, Fault;
    std::optional<TThicknessResult> Result;
    try {
      Result = EvaluateThickness(
          Case.Texts, [&](const std::string& Message) { Warnings.push_back(Message); },
          [&](const std::string& Text) { Nominal = Text; });
    } catch (const TFloatFault& Error) {
      Fault = Error.what();
    }
    CheckThickness(Case.Texts, Check);
    EXPECT_EQ(Check.NominalUsed, Nominal);
    EXPECT_EQ(Check.Warnings, Warnings);
    EXPECT_EQ(Check.Fault.value_or(""), Fault);
    // Must stop here on a mismatch, because Check.Result is dereferenced below on the strength of
    // Result alone.
    ASSERT_EQ(Check.Result.has_value(), Result.has_value());
    if (Result) {
      std::string Text = Result->ResultText;
      // The core's text may be padded on the left; the line is expected without the padding.
      Text.erase(0, Text.find_first_not_of(' '));
      EXPECT_EQ(ThicknessLine(Check),
                Warnings.empty() ? Text + '\t' + std::string(VerdictText(Result->Verdict)) : Text);
      // No tolerance: both ways must give the very same double.
      EXPECT_EQ(Check.Result->Thickness, Result->Thickness);
    }
  }
}

// The shortest text that reads back as Value.
std::string RoundTrip(double Value) {
  char Text[32];
  // to_chars writes no terminator, so the end comes from the returned pointer. The shortest form
  // of a double takes at most 24 characters, which fits in 32.
  return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

TEST(ThicknessCheck, Json) {
  TThicknessCheck Check;
  // The board replaces the nominal 35, so tl_cu repeats the input while tl_cu_pouzita and the
  // verdict go by 70.
  const TThicknessTexts Pass{"4127v3", "35", "100", "1", "49.1"};
  CheckThickness(Pass, Check);
  EXPECT_EQ(ThicknessJson(Pass, Check),
            R"({"dps":"4127v3","tl_cu":"35","delka":"100","sirka":"1","napeti":"49.1",)"
            R"("tl_cu_pouzita":"70","vysledek":"42.05","tloustka_um":)" +
                RoundTrip(Check.Result.value().Thickness) +
                R"(,"verdikt":"Nevyhovuje","varovani":[],"chyba":null})");
  // The quote and the backslash must come out escaped. The empty width leads to a fault, which
  // makes the result fields null but keeps the warnings.
  const TThicknessTexts Fault{"a\"b\\", "", "100", "", "49.1"};
  CheckThickness(Fault, Check);
  EXPECT_EQ(
      ThicknessJson(Fault, Check),
      R"({"dps":"a\"b\\","tl_cu":"","delka":"100","sirka":"","napeti":"49.1",)"
      R"("tl_cu_pouzita":"","vysledek":null,"tloustka_um":null,"verdikt":null,)"
      R"("varovani":["sirka: Vstupní parametr není číslo","tl_cu: Vstupní parametr není číslo"],)"
      R"("chyba":"Floating point division by zero"})");
  // A warning without a fault: the number is given, yet the verdict is null.
  const TThicknessTexts Warned{"", "", "1", "1", "1"};
  CheckThickness(Warned, Check);
  EXPECT_EQ(ThicknessJson(Warned, Check),
            R"({"dps":"","tl_cu":"","delka":"1","sirka":"1","napeti":"1","tl_cu_pouzita":"",)"
            R"("vysledek":"20.65","tloustka_um":)" +
                RoundTrip(Check.Result.value().Thickness) +
                R"(,"verdikt":null,"varovani":["tl_cu: Vstupní parametr není číslo"],)"
                R"("chyba":null})");
}

} // namespace
