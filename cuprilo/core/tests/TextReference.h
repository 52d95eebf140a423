#pragma once

// An independent reference for NumberToText, shared by the sweep test and the fuzz target: the C
// library's exact conversions (%.17f, %.17e) in the C locale, which is in force as long as
// nothing calls setlocale, then rounded half up by plain string code of its own.

#include <cmath>
#include <cstdio>
#include <string>

namespace Reference {

// Adds one unit in the last place of a string of decimal digits (and at most one '.').
inline std::string Increment(std::string Text) {
  for (std::size_t I = Text.size(); I-- > 0;) {
    if (Text[I] == '.')
      continue;
    if (Text[I] != '9') {
      ++Text[I];
      return Text;
    }
    Text[I] = '0';
  }
  return "1" + Text;
}

// "ddd.ddddd" (at least three decimals) rounded half up to two decimals.
inline std::string HalfUpToHundredths(const std::string& Fixed) {
  const std::size_t Point = Fixed.find('.');
  const std::string Kept = Fixed.substr(0, Point + 3);
  return Fixed[Point + 3] >= '5' ? Increment(Kept) : Kept;
}

// Below 10: "d.ddddddddddddddddd", 17 decimals, to nearest.
inline std::string Fixed17(double Magnitude) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.17f", Magnitude);
  return Buffer;
}

// "d.ddddddddddddddddde+XX": 18 significant digits, to nearest.
inline std::string Scientific17(double Magnitude) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.17e", Magnitude);
  return Buffer;
}

inline std::string NumberText(double Value) {
  if (std::isnan(Value) || std::isinf(Value))
    return std::string(std::signbit(Value) ? "-" : "") + (std::isnan(Value) ? "NAN" : "INF");
  const double Magnitude = std::fabs(Value);
  const std::string Sign = std::signbit(Value) ? "-" : "";
  if (Magnitude < 10)
    return Sign + HalfUpToHundredths(Fixed17(Magnitude));

  const std::string Scientific = Scientific17(Magnitude);
  const std::size_t E = Scientific.find('e');
  const std::string Digits = Scientific.substr(0, 1) + Scientific.substr(2, E - 2);
  int Exponent = 0; // written by printf as a sign and at least two digits
  for (std::size_t I = E + 2; I < Scientific.size(); ++I)
    Exponent = Exponent * 10 + (Scientific[I] - '0');
  if (Scientific[E + 1] == '-')
    Exponent = -Exponent;
  if (Magnitude >= 0x1p120) {
    // Half up at the second significant digit.
    const std::string One = Digits.substr(0, 1) + "." + Digits.substr(1);
    std::string Rounded = One.substr(0, 3);
    if (One[3] >= '5')
      Rounded = Increment(Rounded);
    int Shown = Exponent;
    if (Rounded.size() > 3) { // "10.0"
      Rounded = "1.0";
      ++Shown;
    }
    char ExponentText[16];
    std::snprintf(ExponentText, sizeof ExponentText, "E+%04d", Shown);
    return (std::signbit(Value) ? "-" : " ") + Rounded + ExponentText;
  }
  // Fixed: the 18 digits, the point after Exponent + 1 of them, zeros past the 18th.
  std::string Fixed = Digits;
  const std::size_t IntegerDigits = static_cast<std::size_t>(Exponent) + 1;
  if (IntegerDigits >= Fixed.size())
    Fixed += std::string(IntegerDigits - Fixed.size(), '0') + ".000";
  else
    Fixed.insert(IntegerDigits, ".");
  if (Fixed.size() - Fixed.find('.') < 4)
    Fixed += "000";
  return Sign + HalfUpToHundredths(Fixed);
}

} // namespace Reference
