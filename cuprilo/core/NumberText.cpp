#include "cuprilo/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The magnitude's first stage: 18 or 19 decimal digits with the point after PointAt of them.
// Below 10 to 17 decimals, from 10 up to 18 significant digits, each rounded to nearest, ties to
// even, by the C++ library's exact conversion.
struct TFirstStage {
  char Digits[24];
  int Count;
  int PointAt;
};

TFirstStage FirstStage(double Magnitude) {
  TFirstStage Stage{};
  char Text[32];
  if (Magnitude < 10) {
    // "d.ddddddddddddddddd", or "10.00000000000000000" when it rounds up to 10.
    char* const End =
        std::to_chars(Text, Text + sizeof Text, Magnitude, std::chars_format::fixed, 17).ptr;
    char* const Point = std::find(Text, End, '.');
    Stage.PointAt = static_cast<int>(Point - Text);
    char* const Integer = std::copy(Text, Point, Stage.Digits);
    Stage.Count = static_cast<int>(std::copy(Point + 1, End, Integer) - Stage.Digits);
    return Stage;
  }
  // "d.ddddddddddddddddde+XX".
  char* const End =
      std::to_chars(Text, Text + sizeof Text, Magnitude, std::chars_format::scientific, 17).ptr;
  char* const E = std::find(Text, End, 'e');
  int Exponent = 0;
  std::from_chars(E + 2, End, Exponent);
  Stage.Digits[0] = Text[0];
  Stage.Count = static_cast<int>(std::copy(Text + 2, E, Stage.Digits + 1) - Stage.Digits);
  Stage.PointAt = Exponent + 1;
  return Stage;
}

// The first Count digits of the first stage (zeros past its end), rounded half up at the next
// one, as text: Count digits, or one more when they carry over.
std::string HalfUp(const TFirstStage& Stage, int Count) {
  std::string Kept(static_cast<std::size_t>(Count), '0');
  std::copy_n(Stage.Digits, std::min(Count, Stage.Count), Kept.begin());
  if (Count < Stage.Count && Stage.Digits[Count] >= '5') {
    auto I = Kept.size();
    while (I > 0 && Kept[I - 1] == '9')
      Kept[--I] = '0';
    if (I == 0)
      Kept.insert(0, 1, '1');
    else
      ++Kept[I - 1];
  }
  return Kept;
}

} // namespace

std::string NumberToText(double Value) {
  const bool Negative = std::signbit(Value);
  if (std::isnan(Value))
    return Negative ? "-NAN" : "NAN";
  if (std::isinf(Value))
    return Negative ? "-INF" : "INF";
  const double Magnitude = std::fabs(Value);
  const TFirstStage Stage = FirstStage(Magnitude);
  if (Magnitude >= 0x1p120) {
    std::string Two = HalfUp(Stage, 2);
    int Exponent = Stage.PointAt - 1;
    if (Two.size() > 2) { // 9.95 and up: 10
      Two.pop_back();
      ++Exponent;
    }
    char Digits[8];
    char* const End = std::to_chars(Digits, Digits + sizeof Digits, Exponent).ptr;
    std::string Text = Negative ? "-" : " ";
    Text.append({Two[0], '.', Two[1], 'E', '+'});
    Text.append(4 - static_cast<std::size_t>(End - Digits), '0');
    return Text.append(Digits, End);
  }
  std::string Text = HalfUp(Stage, Stage.PointAt + 2);
  Text.insert(Text.size() - 2, 1, '.');
  // The sign goes in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
  if (Negative)
    Text.insert(0, 1, '-');
  return Text;
}
