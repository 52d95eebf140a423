/*
 * Checks that a step converts both ways between its index and its caption, and that three indices
 * look up one table entry with its text, an optional number of amperes and a JSON line. The
 * caption lists are in index order, so a caption's position is the step number the tests demand.
 * EntriesAndTheirAmperes relies on that mapping, since it turns captions into indices with
 * FindStep before it calls LookUpStep.
 */
#include "dps/CurrentStep.h"

#include <gtest/gtest.h>

namespace {

// The window's check-box captions ("0.1mm", "18µm", "10 °C") without their units.
const std::vector<std::string> WidthCaptions{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.8",
                                             "1",   "1.2", "1.5", "2",   "2.5", "3",   "3.5",
                                             "4",   "5",   "6",   "7",   "8",   "10"};
const std::vector<std::string> ThicknessCaptions{"18", "35", "70", "100"};
const std::vector<std::string> RiseCaptions{"10", "30", "45", "75", "100"};

struct TAxisCaptions {
  TAxis Axis;
  // Not owned: it points at one of the vectors above, which live as long as the program.
  const std::vector<std::string>* Captions;
};
const TAxisCaptions AllAxes[] = {{TAxis::Width, &WidthCaptions},
                                 {TAxis::Thickness, &ThicknessCaptions},
                                 {TAxis::Rise, &RiseCaptions}};

TEST(CurrentStep, StepsAreWrittenAsTheCheckBoxesShowThem) {
  for (const auto& [Axis, Captions] : AllAxes) {
    std::string Allowed;
    // The position is the step: width 0 must read "0.1" and width 19 "10", and each caption must
    // lead back to its own index.
    for (std::size_t I = 0; I < Captions->size(); ++I) {
      const std::string& Caption = (*Captions)[I];
      EXPECT_EQ(StepText(Axis, static_cast<int>(I)), Caption);
      EXPECT_EQ(FindStep(Axis, Caption), static_cast<int>(I)) << Caption;
      // One blank between captions and none at either end, so the thickness axis gives "18 35 70
      // 100".
      Allowed += (I ? " " : "") + Caption;
    }
    EXPECT_EQ(AllowedSteps(Axis), Allowed);
  }
}

TEST(CurrentStep, TextsThatAreNotStepsAreRefused) {
  // The text must match exactly; an equal value is not enough. "0.10" and "1.0" equal the steps
  // 0.1 and 1 and are still refused, as are units, a leading blank and the empty text.
  const std::vector<std::pair<TAxis, std::string>> Cases{
      {TAxis::Width, "0.15"}, {TAxis::Width, "0.10"},   {TAxis::Width, "10mm"},
      {TAxis::Width, ""},     {TAxis::Width, " 1"},     {TAxis::Width, "1.0"},
      {TAxis::Width, ".5"},   {TAxis::Thickness, "17"}, {TAxis::Thickness, "18µm"},
      {TAxis::Rise, "50"},    {TAxis::Rise, "10 °C"},   {TAxis::Rise, "-10"}};
  for (const auto& [Axis, Text] : Cases)
    EXPECT_FALSE(FindStep(Axis, Text).has_value()) << Text;
}

// Every one of the 400 entries is the window's text without its blanks.
TEST(CurrentStep, EveryEntryIsTheDisplayTextTrimmed) {
  for (int W = 0; W < WidthStepCount; ++W)
    for (int T = 0; T < ThicknessStepCount; ++T)
      for (int R = 0; R < RiseStepCount; ++R) {
        std::string Display(TCurrentTable::Entry(W, T, R));
        Display.erase(0, Display.find_first_not_of(' '));
        // On blanks alone the line before has already emptied the text; npos + 1 then wraps to 0,
        // and erasing from 0 is valid on an empty string.
        Display.erase(Display.find_last_not_of(' ') + 1);
        EXPECT_EQ(LookUpStep(W, T, R).Text, Display) << W << ' ' << T << ' ' << R;
      }
}

TEST(CurrentStep, EntriesAndTheirAmperes) {
  struct TCase {
    const char *Width, *Thickness, *Rise, *Text;
    // Empty where the text gives only a lower bound, as ">35A" does.
    std::optional<double> Amperes;
  };
  // The number does not depend on the unit being written: "4.5" gives 4.5 just as "0.695A" gives
  // 0.695.
  const TCase Cases[] = {
      {"0.1", "18", "10", "0.25A", 0.25},
      {"0.1", "18", "100", "0.695A", 0.695},
      {"4", "18", "10", "4.5", 4.5},
      {"7", "18", "10", "6.5A", 6.5},
      {"1", "35", "45", "6A", 6},
      {"10", "70", "100", ">35A", std::nullopt},
      {"10", "70", "10", ">15A", std::nullopt},
  };
  for (const TCase& Case : Cases) {
    // value() throws on a caption that is no step, so a mistyped row fails the test instead of
    // looking up another entry.
    const TCurrentAnswer Answer = LookUpStep(FindStep(TAxis::Width, Case.Width).value(),
                                             FindStep(TAxis::Thickness, Case.Thickness).value(),
                                             FindStep(TAxis::Rise, Case.Rise).value());
    EXPECT_EQ(Answer.Text, Case.Text) << Case.Width << ' ' << Case.Thickness << ' ' << Case.Rise;
    EXPECT_EQ(Answer.Amperes, Case.Amperes) << Case.Text;
  }
}

TEST(CurrentStep, Json) {
  EXPECT_EQ(CurrentJson(0, 0, 0, LookUpStep(0, 0, 0)),
            R"({"sirka":"0.1","tloustka":"18","otepleni":"10","proud":"0.25A","proud_a":0.25})");
  // Indices 19, 2 and 4 are the captions 10, 70 and 100. Without an exact number proud_a is null,
  // while proud still carries the text.
  EXPECT_EQ(CurrentJson(19, 2, 4, LookUpStep(19, 2, 4)),
            R"({"sirka":"10","tloustka":"70","otepleni":"100","proud":">35A","proud_a":null})");
}

} // namespace
