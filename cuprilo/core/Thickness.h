#pragma once

#include "cuprilo/core/FloatFault.h"
#include "cuprilo/core/NumberReading.h"
#include "cuprilo/core/NumberText.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Writes the nominal thickness text of a known board into its field at once.
using TNominalReplaced = std::function<void(const std::string& Text)>;

// A board whose nominal copper thickness the program fixes.
struct TKnownBoard {
  std::string_view Board;   // compared byte for byte, whole text, case-sensitive
  std::string_view Nominal; // the nominal thickness text that replaces the field's
};

inline constexpr std::array<TKnownBoard, 2> KnownBoards{{
    {"4127v3", "70"},
    {"4129v1", "70"},
}};

enum class TVerdict { Pass, Fail };

// "Vyhovuje" for Pass, "Nevyhovuje" for Fail.
std::string_view VerdictText(TVerdict Verdict);

// The five field texts as typed (UTF-8): Edit5, Edit6, Edit1, Edit2, Edit3.
struct TThicknessTexts {
  std::string Board, Nominal, Length, Width, Voltage;
};

// The four numbers read: length L (mm), width W (mm), voltage drop U (mV), nominal T (um).
struct TThicknessInput {
  double Length, Width, Voltage, Nominal;
};

// The four numbers the evaluation reads.
enum class TThicknessField { Length, Width, Voltage, Nominal };

// The warning of a field that is not a number: which field, and the text the window shows
// (NotANumberMessage). It stands for its text, so that a TWarning, which takes the text alone,
// serves as a TFieldWarned too.
struct TFieldWarning {
  TThicknessField Field;
  const std::string& Message;
  operator const std::string&() const { return Message; }
};

// Told of each field that is not a number as it is read; the window shows the warning and returns
// when it has been dismissed.
using TFieldWarned = std::function<void(const TFieldWarning& Warning)>;

struct TThicknessResult {
  std::string NominalText; // what the nominal field holds: the known board's, else unchanged
  TThicknessInput Input;
  double Thickness; // a, in um
  TVerdict Verdict;
  std::string ResultText; // NumberToText(Thickness)
};

// The copper thickness a from L, W and U, in this order, with 64-bit-mantissa intermediates
// (see Extended.h) and each named result rounded to double where it is stored:
//   x = L / (W * U) / 3;  y = 16 * x / 100;  a = (y + x) * 53.4  (53.4 to 64-bit precision).
// Throws TFloatFault: DivisionByZero when W * U is 0 and L is not, InvalidOperation when both
// are 0, Overflow when x or a is beyond double's range.
double ComputeThickness(const TThicknessInput& Input);

// Fail when the limit T - 10 (formed with a 64-bit mantissa) is greater than a, else Pass.
TVerdict JudgeThickness(double Nominal, double Thickness);

// The whole evaluation, in this order:
// 1. a known board (KnownBoards, each tested on its own) replaces the nominal text, and
//    Replaced is called with the new text before anything is read;
// 2. length, width, voltage, nominal are read with ReadNumber, Warn called once for each text
//    that is not a number (read as 0), with its field;
// 3. a is computed, judged and written as text.
// A TFloatFault (from reading a field or from the formula) leaves the evaluation at that point:
// only the replacement and the warnings up to then have happened. An empty Warn or Replaced is
// allowed and then not called.
TThicknessResult EvaluateThickness(const TThicknessTexts& Texts, const TFieldWarned& Warn,
                                   const TNominalReplaced& Replaced);
