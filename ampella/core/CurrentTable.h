#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

// The current-capacity table of copper traces: width x copper thickness x temperature rise.
// Each check box of the window stands for one step of one axis.

enum class TAxis { Width, Thickness, Rise };

inline constexpr int WidthStepCount = 20;
inline constexpr int ThicknessStepCount = 4;
inline constexpr int RiseStepCount = 5;
inline constexpr int CheckBoxCount = WidthStepCount + ThicknessStepCount + RiseStepCount;

// The steps of each axis in ascending order.
inline constexpr std::array<double, WidthStepCount> WidthStepsMm{
    0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.2, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10};
inline constexpr std::array<int, ThicknessStepCount> ThicknessStepsUm{18, 35, 70, 100};
inline constexpr std::array<int, RiseStepCount> RiseStepsC{10, 30, 45, 75, 100};

struct TStep {
  TAxis Axis;
  int Index; // position on its axis, 0 = smallest step
  bool operator==(const TStep&) const = default;
};

// The step that CheckBox<Number> stands for: 1-20 widths, 21-24 thicknesses, 25-29 rises.
// Throws std::out_of_range for any other number.
TStep CheckBoxStep(int Number);

// Which steps are checked, any subset of each axis.
struct TCurrentSelection {
  std::bitset<WidthStepCount> Widths;
  std::bitset<ThicknessStepCount> Thicknesses;
  std::bitset<RiseStepCount> Rises;

  void Set(TStep Step, bool Checked);
  bool operator==(const TCurrentSelection&) const = default;
};

class TCurrentTable {
public:
  // The display text of one entry, exactly as the window shows it (blanks included).
  // Throws std::out_of_range for an index outside its axis.
  static std::string_view Entry(int Width, int Thickness, int Rise);
};

// The text of the entry at the largest checked step of each axis, or nothing when an axis has
// no checked step. This is what testing all 400 combinations in ascending order and keeping the
// last match gives.
std::optional<std::string_view> LookUpCurrent(const TCurrentSelection& Selection);
