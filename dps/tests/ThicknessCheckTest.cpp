#include "dps/ThicknessCheck.h"

#include <charconv>
#include <gtest/gtest.h>

namespace {

const std::string NotANumber = "Vstupní parametr není číslo";

struct TCase {
  TThicknessTexts Texts; // board, nominal, length, width, voltage
  std::string NominalUsed;
  std::vector<std::string> Warnings;
  std::string Line;  // empty for a fault
  std::string Fault; // empty without one
};

// The measurements, warnings and faults of the thickness check, with the texts the window shows.
const TCase Cases[] = {
    {{"", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"4127v3", "35", "100", "1", "49.1"}, "70", {}, "42.05\tNevyhovuje", ""},
    {{"4129v1", "", "100", "1", "49.1"}, "70", {}, "42.05\tNevyhovuje", ""},
    {{"4127v3 ", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"4127V3", "35", "100", "1", "49.1"}, "35", {}, "42.05\tVyhovuje", ""},
    {{"", "", "1", "1", "1"}, "", {NotANumber}, "20.65\tVyhovuje", ""},
    {{"", "10", "0", "1", "1"}, "10", {}, "0.00\tVyhovuje", ""},
    {{"", "10", "12,5", "1", "1"}, "10", {NotANumber}, "0.00\tVyhovuje", ""},
    {{"", "35", "100", "1", "-49.1"}, "35", {}, "-42.05\tNevyhovuje", ""},
    {{"", "35", "1e36", "1", "1"}, "35", {}, "2.1E+0037\tVyhovuje", ""},
    {{"", "x", "100", "1 ", "49.1"},
     "x",
     {NotANumber, NotANumber},
     "",
     "Floating point division by zero"},
    {{"", "35", "", "", ""},
     "35",
     {NotANumber, NotANumber, NotANumber},
     "",
     "Invalid floating point operation"},
    {{"", "", "1e400", "", ""}, "", {}, "", "Floating point overflow"},
    {{"", "35", "1e308", "1e-10", "1"}, "35", {}, "", "Floating point overflow"},
};

TEST(ThicknessCheck, AsTheWindowShowsIt) {
  TThicknessCheck Check;
  for (const TCase& Case : Cases) {
    const std::string What = Case.Texts.Length + '/' + Case.Texts.Width + '/' + Case.Texts.Voltage;
    CheckThickness(Case.Texts, Check);
    EXPECT_EQ(Check.NominalUsed, Case.NominalUsed) << What;
    EXPECT_EQ(Check.Warnings, Case.Warnings) << What;
    EXPECT_EQ(Check.Fault.value_or(""), Case.Fault) << What;
    EXPECT_EQ(Check.Result.has_value(), Case.Fault.empty()) << What;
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
    ASSERT_EQ(Check.Result.has_value(), Result.has_value());
    if (Result) {
      std::string Text = Result->ResultText;
      Text.erase(0, Text.find_first_not_of(' '));
      EXPECT_EQ(ThicknessLine(Check), Text + '\t' + std::string(VerdictText(Result->Verdict)));
      EXPECT_EQ(Check.Result->Thickness, Result->Thickness);
    }
  }
}

// The shortest text that reads back as Value.
std::string RoundTrip(double Value) {
  char Text[32];
  return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

TEST(ThicknessCheck, Json) {
  TThicknessCheck Check;
  const TThicknessTexts Pass{"4127v3", "35", "100", "1", "49.1"};
  CheckThickness(Pass, Check);
  EXPECT_EQ(ThicknessJson(Pass, Check),
            R"({"dps":"4127v3","tl_cu":"35","delka":"100","sirka":"1","napeti":"49.1",)"
            R"("tl_cu_pouzita":"70","vysledek":"42.05","tloustka_um":)" +
                RoundTrip(Check.Result.value().Thickness) +
                R"(,"verdikt":"Nevyhovuje","varovani":[],"chyba":null})");
  const TThicknessTexts Fault{"a\"b\\", "", "100", "", "49.1"};
  CheckThickness(Fault, Check);
  EXPECT_EQ(ThicknessJson(Fault, Check),
            R"({"dps":"a\"b\\","tl_cu":"","delka":"100","sirka":"","napeti":"49.1",)"
            R"("tl_cu_pouzita":"","vysledek":null,"tloustka_um":null,"verdikt":null,)"
            R"("varovani":["Vstupní parametr není číslo","Vstupní parametr není číslo"],)"
            R"("chyba":"Floating point division by zero"})");
}

} // namespace
