#include "cuprilo/core/Thickness.h"

#include "cuprilo/core/Extended.h"

#include <cmath>

namespace {

// A double as an operand of the extended arithmetic (exact).
TExtended Extend(double Value) {
  return static_cast<TExtended>(Value);
}

// 53.4 held to the precision of the extended format.
constexpr TExtended Factor534 = 53.4L;

// Stores an intermediate as a double: the extended value rounded to nearest. A finite value
// beyond double's range is the overflow fault.
double Store(TExtended Value) {
  const auto Stored = static_cast<double>(Value);
  if (std::isinf(Stored))
    throw TFloatFault(TFloatFaultKind::Overflow);
  return Stored;
}

} // namespace

std::string_view VerdictText(TVerdict Verdict) {
  return Verdict == TVerdict::Pass ? "Vyhovuje" : "Nevyhovuje";
}

double ComputeThickness(const TThicknessInput& Input) {
  // 64-bit mantissa relied on (Extended.h): every operation below is rounded to the extended
  // format, and only x, y and a to double. With that format W * U of two finite doubles is
  // never infinite nor 0 unless W or U is 0, and L / (W * U) never overflows before it is
  // stored, so the faults below are all there are.
  const TExtended Product = Extend(Input.Width) * Extend(Input.Voltage);
  if (Product == 0)
    throw TFloatFault(Input.Length == 0 ? TFloatFaultKind::InvalidOperation
                                        : TFloatFaultKind::DivisionByZero);
  const TExtended Quotient = Extend(Input.Length) / Product;
  const double X = Store(Quotient / 3);
  const TExtended Sixteen = 16 * Extend(X);
  const double Y = Store(Sixteen / 100);
  const TExtended Sum = Extend(Y) + Extend(X);
  return Store(Sum * Factor534);
}

TVerdict JudgeThickness(double Nominal, double Thickness) {
  // The limit T - 10 is an extended intermediate (Extended.h), compared with a as it is.
  const TExtended Limit = Extend(Nominal) - 10;
  return Limit > Extend(Thickness) ? TVerdict::Fail : TVerdict::Pass;
}

TThicknessResult EvaluateThickness(const TThicknessTexts& Texts, const TFieldWarned& Warn,
                                   const TNominalReplaced& Replaced) {
  TThicknessResult Result{};
  Result.NominalText = Texts.Nominal;
  for (const TKnownBoard& Known : KnownBoards) {
    if (Texts.Board == Known.Board) {
      Result.NominalText = Known.Nominal;
      if (Replaced)
        Replaced(Result.NominalText);
    }
  }
  const auto Read = [&Warn](TThicknessField Field, const std::string& Text) {
    if (const std::optional<double> Value = TryReadNumber(Text))
      return *Value;
    if (Warn)
      Warn({Field, std::string(NotANumberMessage)});
    return 0.0;
  };
  Result.Input.Length = Read(TThicknessField::Length, Texts.Length);
  Result.Input.Width = Read(TThicknessField::Width, Texts.Width);
  Result.Input.Voltage = Read(TThicknessField::Voltage, Texts.Voltage);
  Result.Input.Nominal = Read(TThicknessField::Nominal, Result.NominalText);
  Result.Thickness = ComputeThickness(Result.Input);
  Result.Verdict = JudgeThickness(Result.Input.Nominal, Result.Thickness);
  Result.ResultText = NumberToText(Result.Thickness);
  return Result;
}
