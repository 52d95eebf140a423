#pragma once

// NumberToText the long way, for the tests to compare with: the magnitude's exact value as a
// natural number times a power of two, its decimal digits read one by one, rounded to nearest
// (ties to even) after the 18th, then half up at the second decimal (or second significant digit
// from 2^120 up).

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace DigitByDigit {

// A natural number of up to 36 x 32 bits: enough for m * 2^e below 2^1024, and for a fraction
// numerator below 2^1074 times 10.
class TNatural {
public:
  explicit TNatural(std::uint64_t Value) {
    FLimb[0] = static_cast<std::uint32_t>(Value);
    FLimb[1] = static_cast<std::uint32_t>(Value >> 32);
    FCount = 2;
    Trim();
  }

  bool IsZero() const { return FCount == 0; }

  void ShiftLeft(int Bits) {
    const int Limbs = Bits / 32;
    const int Rest = Bits % 32;
    if (FCount == 0)
      return;
    for (int I = FCount - 1; I >= 0; --I) {
      const std::uint64_t Wide = static_cast<std::uint64_t>(FLimb[I]) << Rest;
      FLimb[I + Limbs + 1] |= static_cast<std::uint32_t>(Wide >> 32);
      FLimb[I + Limbs] = static_cast<std::uint32_t>(Wide);
    }
    for (int I = 0; I < Limbs; ++I)
      FLimb[I] = 0;
    FCount += Limbs + 1;
    Trim();
  }

  void Multiply(std::uint32_t Factor) {
    std::uint64_t Carry = 0;
    for (int I = 0; I < FCount; ++I) {
      const std::uint64_t Wide = static_cast<std::uint64_t>(FLimb[I]) * Factor + Carry;
      FLimb[I] = static_cast<std::uint32_t>(Wide);
      Carry = Wide >> 32;
    }
    if (Carry != 0)
      FLimb[FCount++] = static_cast<std::uint32_t>(Carry);
  }

  // Divides by Divisor and gives the remainder.
  std::uint32_t Divide(std::uint32_t Divisor) {
    std::uint64_t Remainder = 0;
    for (int I = FCount - 1; I >= 0; --I) {
      const std::uint64_t Wide = (Remainder << 32) | FLimb[I];
      FLimb[I] = static_cast<std::uint32_t>(Wide / Divisor);
      Remainder = Wide % Divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(Remainder);
  }

  // Takes off and gives the bits from Bit up; they must fit in the two limbs from Bit / 32 (a
  // decimal digit does: the number is below 10 * 2^Bit).
  std::uint32_t TakeFrom(int Bit) {
    const int Limb = Bit / 32;
    const int Rest = Bit % 32;
    const std::uint64_t Low = Limb < FCount ? FLimb[Limb] : 0;
    const std::uint64_t High = Limb + 1 < FCount ? FLimb[Limb + 1] : 0;
    const auto Taken = static_cast<std::uint32_t>(((High << 32) | Low) >> Rest);
    if (Limb < FCount) {
      FLimb[Limb] &= Rest == 0 ? 0u : (~0u >> (32 - Rest));
      for (int I = Limb + 1; I < FCount; ++I)
        FLimb[I] = 0;
      FCount = Limb + 1;
      Trim();
    }
    return Taken;
  }

private:
  void Trim() {
    while (FCount > 0 && FLimb[FCount - 1] == 0)
      --FCount;
  }

  std::array<std::uint32_t, 36> FLimb{};
  int FCount = 0;
};

// The decimal digits of a natural number, most significant first ("0" for zero).
inline std::string Digits(TNatural Value) {
  std::string Reversed;
  do {
    std::uint32_t Chunk = Value.Divide(1'000'000'000);
    const bool Last = Value.IsZero();
    for (int I = 0; I < 9 && (!Last || Chunk != 0 || I == 0); ++I) {
      Reversed.push_back(static_cast<char>('0' + Chunk % 10));
      Chunk /= 10;
    }
  } while (!Value.IsZero());
  return {Reversed.rbegin(), Reversed.rend()};
}

inline std::string Digits(std::uint64_t Value) {
  return Digits(TNatural(Value));
}

constexpr std::uint64_t Power10(int N) {
  std::uint64_t P = 1;
  for (int I = 0; I < N; ++I)
    P *= 10;
  return P;
}

inline constexpr int Kept =
    18; // significant digits of the first stage, counting a leading 0 below 1

// The first stage: the magnitude's decimal expansion, its digits read one by one from its
// integer part on, rounded to nearest (ties to even) after the 18th digit so read.
struct TFirstStage {
  std::uint64_t Rounded; // the 18 digits read, rounded; at most 10^18
  int IntegerDigits;     // of the magnitude's integer part ("0" counts as one)
};

inline TFirstStage RoundToKept(double Magnitude) {
  const auto Bits = std::bit_cast<std::uint64_t>(Magnitude);
  const int Field = static_cast<int>((Bits >> 52) & 0x7FF);
  const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
  // Magnitude = Mantissa * 2^Exponent exactly.
  const std::uint64_t Mantissa = Field == 0 ? Fraction : Fraction | (std::uint64_t{1} << 52);
  const int Exponent = Field == 0 ? -1074 : Field - 1075;

  // Integer part and fraction numerator over 2^FractionBits.
  TNatural Integer(0);
  TNatural Numerator(0);
  int FractionBits = 0;
  if (Exponent >= 0) {
    Integer = TNatural(Mantissa);
    Integer.ShiftLeft(Exponent);
  } else if (Exponent > -64) {
    FractionBits = -Exponent;
    Integer = TNatural(Mantissa >> FractionBits);
    Numerator = TNatural(Mantissa & ((std::uint64_t{1} << FractionBits) - 1));
  } else {
    FractionBits = -Exponent;
    Numerator = TNatural(Mantissa);
  }

  const std::string IntegerText = Digits(Integer);
  const int IntegerDigits = static_cast<int>(IntegerText.size());
  std::uint64_t Read = 0;
  int RoundDigit = 0;
  bool Sticky = false; // a nonzero digit after the rounding digit
  for (int I = 0; I < Kept + 1; ++I) {
    int Digit;
    if (I < IntegerDigits) {
      Digit = IntegerText[static_cast<std::size_t>(I)] - '0';
    } else {
      Numerator.Multiply(10);
      Digit = static_cast<int>(Numerator.TakeFrom(FractionBits));
    }
    if (I < Kept)
      Read = Read * 10 + static_cast<std::uint64_t>(Digit);
    else
      RoundDigit = Digit;
  }
  for (int I = Kept + 1; I < IntegerDigits && !Sticky; ++I)
    Sticky = IntegerText[static_cast<std::size_t>(I)] != '0';
  Sticky = Sticky || !Numerator.IsZero();

  if (RoundDigit > 5 || (RoundDigit == 5 && (Sticky || Read % 2 == 1)))
    ++Read;
  return {Read, IntegerDigits};
}

inline std::string FixedText(const TFirstStage& Stage) {
  // Stage.Rounded is the magnitude times 10^Decimals.
  const int Decimals = Kept - Stage.IntegerDigits;
  std::string Hundredths; // the magnitude in hundredths, rounded half up
  if (Decimals >= 2) {
    const std::uint64_t Unit = Power10(Decimals - 2);
    std::uint64_t Value = Stage.Rounded / Unit;
    if (Unit > 1 && Stage.Rounded % Unit >= Unit / 2)
      ++Value;
    Hundredths = Digits(Value);
  } else {
    Hundredths = Digits(Stage.Rounded) + std::string(static_cast<std::size_t>(2 - Decimals), '0');
  }
  if (Hundredths.size() < 3)
    Hundredths.insert(0, 3 - Hundredths.size(), '0');
  Hundredths.insert(Hundredths.size() - 2, 1, '.');
  return Hundredths;
}

inline std::string ExponentText(const TFirstStage& Stage, bool Negative) {
  int Exponent = Stage.IntegerDigits - 1;
  std::uint64_t Rounded = Stage.Rounded;
  if (Rounded == Power10(Kept)) { // 99...9|5 rounded up to the next power of ten
    Rounded /= 10;
    ++Exponent;
  }
  const std::uint64_t Unit = Power10(Kept - 2);
  std::uint64_t Two = Rounded / Unit;
  if (Rounded % Unit >= Unit / 2)
    ++Two;
  if (Two == 100) {
    Two = 10;
    ++Exponent;
  }
  std::string Text = Negative ? "-" : " ";
  Text += static_cast<char>('0' + Two / 10);
  Text += '.';
  Text += static_cast<char>('0' + Two % 10);
  Text += "E+";
  const std::string ExponentDigits = Digits(static_cast<std::uint64_t>(Exponent));
  Text += std::string(4 - ExponentDigits.size(), '0') + ExponentDigits;
  return Text;
}

inline std::string NumberText(double Value) {
  const bool Negative = std::signbit(Value);
  if (std::isnan(Value))
    return Negative ? "-NAN" : "NAN";
  if (std::isinf(Value))
    return Negative ? "-INF" : "INF";
  const double Magnitude = std::fabs(Value);
  const TFirstStage Stage = RoundToKept(Magnitude);
  if (Magnitude >= 0x1p120)
    return ExponentText(Stage, Negative);
  // The sign goes in place: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + std::string.
  std::string Text = FixedText(Stage);
  if (Negative)
    Text.insert(0, 1, '-');
  return Text;
}

} // namespace DigitByDigit
