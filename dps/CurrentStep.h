#pragma once

#include "ampella/core/CurrentTable.h"

#include <optional>
#include <string>
#include <string_view>

// The `proud` subcommand: the steps of the current-capacity table written as the window's check
// boxes show them, without the unit ("0.1" ... "10" mm, "18" ... "100" um, "10" ... "100" C).

// The text of one step.
std::string StepText(TAxis Axis, int Index);

// The position of the step written as Text (exactly so: "0.10" and "10mm" are not steps).
std::optional<int> FindStep(TAxis Axis, std::string_view Text);

// Every step of the axis, ascending, separated by blanks.
std::string AllowedSteps(TAxis Axis);

struct TCurrentAnswer {
  std::string_view Text;         // the entry as the display shows it, without its blanks
  std::optional<double> Amperes; // its number, when it is one (">35A" is a bound, not a value)
};

// The entry for one step of each axis, taken the way the window takes it: through the
// selection of those three check boxes.
TCurrentAnswer LookUpStep(int Width, int Thickness, int Rise);

// {"sirka":..,"tloustka":..,"otepleni":..,"proud":..,"proud_a":..} on one line.
std::string CurrentJson(int Width, int Thickness, int Rise, const TCurrentAnswer& Answer);
