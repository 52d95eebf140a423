/*
 * Maps the written steps of the three axes to positions in the table, and three positions to the
 * table's entry and its JSON. StepText alone decides how a step is spelled: FindStep compares
 * against it and AllowedSteps lists it, so a listed step is one that is found. The positions
 * FindStep returns are what LookUpStep and CurrentJson take.
 */
#include "dps/CurrentStep.h"

#include "dps/Text.h"

#include <charconv>

namespace {

int StepCount(TAxis Axis) {
  switch (Axis) {
  case TAxis::Width:
    return WidthStepCount;
  case TAxis::Thickness:
    return ThicknessStepCount;
  case TAxis::Rise:
    return RiseStepCount;
  }
  return 0;
}

// "4.5", "0.25A" and "0.25" are numbers; ">35A" is not.
std::optional<double> EntryAmperes(std::string_view Text) {
  if (!Text.empty() && Text.back() == 'A')
    Text.remove_suffix(1);
  double Value = 0;
  // from_chars ignores the locale and may stop early, hence the test of End below: "0.25" is read
  // to its end, while ">35" fails at its first character.
  const auto [End, Error] =
      std::from_chars(Text.data(), Text.data() + Text.size(), Value, std::chars_format::fixed);
  if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
    return std::nullopt;
  return Value;
}

} // namespace

std::string StepText(TAxis Axis, int Index) {
  switch (Axis) {
  case TAxis::Width:
    // at() throws std::out_of_range for a position outside the table; a negative one turns huge in
    // the cast and is caught too.
    return ShortestDecimal(WidthStepsMm.at(static_cast<std::size_t>(Index)));
  case TAxis::Thickness:
    return std::to_string(ThicknessStepsUm.at(static_cast<std::size_t>(Index)));
  case TAxis::Rise:
    return std::to_string(RiseStepsC.at(static_cast<std::size_t>(Index)));
  }
  return {};
}

std::optional<int> FindStep(TAxis Axis, std::string_view Text) {
  for (int Index = 0; Index < StepCount(Axis); ++Index)
    if (StepText(Axis, Index) == Text)
      return Index;
  return std::nullopt;
}

std::string AllowedSteps(TAxis Axis) {
  std::string Steps;
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + std::string.
  for (int Index = 0; Index < StepCount(Axis); ++Index) {
    if (Index)
      Steps += ' ';
    Steps += StepText(Axis, Index);
  }
  return Steps;
}

TCurrentAnswer LookUpStep(int Width, int Thickness, int Rise) {
  TCurrentSelection Selection;
  Selection.Set({TAxis::Width, Width}, true);
  Selection.Set({TAxis::Thickness, Thickness}, true);
  Selection.Set({TAxis::Rise, Rise}, true);
  const std::string_view Text = TrimBlanks(LookUpCurrent(Selection).value());
  return {Text, EntryAmperes(Text)};
}

std::string CurrentJson(int Width, int Thickness, int Rise, const TCurrentAnswer& Answer) {
  std::string Json = "{\"sirka\":";
  AppendJsonString(Json, StepText(TAxis::Width, Width));
  Json += ",\"tloustka\":";
  AppendJsonString(Json, StepText(TAxis::Thickness, Thickness));
  Json += ",\"otepleni\":";
  AppendJsonString(Json, StepText(TAxis::Rise, Rise));
  Json += ",\"proud\":";
  AppendJsonString(Json, Answer.Text);
  Json += ",\"proud_a\":";
  // An entry without a number, such as ">35A", gives an unquoted null here, while its text still
  // stands in "proud".
  Json += Answer.Amperes ? ShortestDecimal(*Answer.Amperes) : "null";
  Json += "}";
  return Json;
}
