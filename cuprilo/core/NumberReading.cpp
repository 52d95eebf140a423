#include "cuprilo/core/NumberReading.h"

#include "cuprilo/core/Extended.h"
#include "cuprilo/core/FloatFault.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A text that has the syntax, in its parts.
struct TNumberParts {
  bool Negative = false;
  std::string_view Integer;  // the digits before the period, maybe none
  std::string_view Fraction; // the digits after it, maybe none
  std::int64_t Exponent = 0; // as written after "E", capped (see ExponentCap)
  std::uint64_t Digits = 0;  // all the digits as one integer, wrapped past 19 of them
};

// Past this the exponent's digits only decide between overflow and 0.
constexpr std::int64_t ExponentCap = 1'000'000'000'000;

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// The parts of Text, or nothing when it is not a number.
std::optional<TNumberParts> Split(std::string_view Text) {
  const std::size_t Size = Text.size();
  std::size_t I = 0;
  while (I < Size && Text[I] == ' ')
    ++I;
  if (I == Size)
    return std::nullopt; // empty or blanks only
  TNumberParts Parts;
  if (Text[I] == '+' || Text[I] == '-') {
    Parts.Negative = Text[I] == '-';
    ++I;
    if (I == Size)
      return std::nullopt; // a sign with nothing after it
  }
  const auto Digits = [&] {
    const std::size_t First = I;
    for (; I < Size && IsDigit(Text[I]); ++I)
      Parts.Digits = Parts.Digits * 10 + static_cast<std::uint64_t>(Text[I] - '0');
    return Text.substr(First, I - First);
  };
  Parts.Integer = Digits();
  if (I < Size && Text[I] == '.') {
    ++I;
    Parts.Fraction = Digits();
  }
  if (I < Size && (Text[I] == 'E' || Text[I] == 'e')) {
    ++I;
    bool Negative = false;
    if (I < Size && (Text[I] == '+' || Text[I] == '-')) {
      Negative = Text[I] == '-';
      ++I;
    }
    const std::size_t First = I;
    while (I < Size && IsDigit(Text[I]))
      ++I;
    const std::string_view Written = Text.substr(First, I - First);
    if (Written.empty())
      return std::nullopt; // an exponent needs at least one digit
    for (const char C : Written)
      if (Parts.Exponent < ExponentCap)
        Parts.Exponent = Parts.Exponent * 10 + (C - '0');
    if (Negative)
      Parts.Exponent = -Parts.Exponent;
  }
  if (I != Size)
    return std::nullopt; // anything after the number
  return Parts;
}

#if LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384
// The 64-bit-mantissa format (or a wider one with its range): the value as that arithmetic
// forms it.
//
// The decimal exponent E (0 <= E < 5120) is applied as three factors, the value multiplied (or
// for a negative exponent divided) by Pow10Low[E mod 32], then Pow10Mid[(E / 32) mod 16], then
// Pow10High[E / 512], rounded to the extended format after each. Each entry is 10^k rounded to
// a 64-bit mantissa, ties to even, written out exactly.
// 10^k, k = 0..31
constexpr TExtended Pow10Low[32] = {
    0x8000000000000000p-63L, // 1e0
    0xA000000000000000p-60L, // 1e1
    0xC800000000000000p-57L, // 1e2
    0xFA00000000000000p-54L, // 1e3
    0x9C40000000000000p-50L, // 1e4
    0xC350000000000000p-47L, // 1e5
    0xF424000000000000p-44L, // 1e6
    0x9896800000000000p-40L, // 1e7
    0xBEBC200000000000p-37L, // 1e8
    0xEE6B280000000000p-34L, // 1e9
    0x9502F90000000000p-30L, // 1e10
    0xBA43B74000000000p-27L, // 1e11
    0xE8D4A51000000000p-24L, // 1e12
    0x9184E72A00000000p-20L, // 1e13
    0xB5E620F480000000p-17L, // 1e14
    0xE35FA931A0000000p-14L, // 1e15
    0x8E1BC9BF04000000p-10L, // 1e16
    0xB1A2BC2EC5000000p-7L,  // 1e17
    0xDE0B6B3A76400000p-4L,  // 1e18
    0x8AC7230489E80000p+0L,  // 1e19
    0xAD78EBC5AC620000p+3L,  // 1e20
    0xD8D726B7177A8000p+6L,  // 1e21
    0x878678326EAC9000p+10L, // 1e22
    0xA968163F0A57B400p+13L, // 1e23
    0xD3C21BCECCEDA100p+16L, // 1e24
    0x84595161401484A0p+20L, // 1e25
    0xA56FA5B99019A5C8p+23L, // 1e26
    0xCECB8F27F4200F3Ap+26L, // 1e27
    0x813F3978F8940984p+30L, // 1e28
    0xA18F07D736B90BE5p+33L, // 1e29
    0xC9F2C9CD04674EDFp+36L, // 1e30
    0xFC6F7C4045812296p+39L, // 1e31
};
// 10^(32k), k = 0..15
constexpr TExtended Pow10Mid[16] = {
    0x8000000000000000p-63L,   // 1e0
    0x9DC5ADA82B70B59Ep+43L,   // 1e32
    0xC2781F49FFCFA6D5p+149L,  // 1e64
    0xEFB3AB16C59B14A3p+255L,  // 1e96
    0x93BA47C980E98CE0p+362L,  // 1e128
    0xB616A12B7FE617AAp+468L,  // 1e160
    0xE070F78D3927556Bp+574L,  // 1e192
    0x8A5296FFE33CC930p+681L,  // 1e224
    0xAA7EEBFB9DF9DE8Ep+787L,  // 1e256
    0xD226FC195C6A2F8Cp+893L,  // 1e288
    0x81842F29F2CCE376p+1000L, // 1e320
    0x9FA42700DB900AD2p+1106L, // 1e352
    0xC4C5E310AEF8AA17p+1212L, // 1e384
    0xF28A9C07E9B09C59p+1318L, // 1e416
    0x957A4AE1EBF7F3D4p+1425L, // 1e448
    0xB83ED8DC0795A262p+1531L, // 1e480
};
// 10^(512k), k = 0..9
constexpr TExtended Pow10High[10] = {
    0x8000000000000000p-63L,    // 1e0
    0xE319A0AEA60E91C7p+1637L,  // 1e512
    0xC976758681750C17p+3338L,  // 1e1024
    0xB2B8353B3993A7E4p+5039L,  // 1e1536
    0x9E8B3B5DC53D5DE5p+6740L,  // 1e2048
    0x8CA554C020A1F0A6p+8441L,  // 1e2560
    0xF9895D25D88B5A8Bp+10141L, // 1e3072
    0xDD5DC8A2BF27F3F8p+11842L, // 1e3584
    0xC46052028A20979Bp+13543L, // 1e4096
    0xAE3511626ED559F0p+15244L, // 1e4608
};

// M * 10^Exponent in the extended format. M is a finite digit accumulation; the result may be
// infinite (beyond even the extended range).
TExtended Scale(TExtended M, std::int64_t Exponent) {
  if (M == 0)
    return M;
  const bool Negative = Exponent < 0;
  std::uint64_t E =
      Negative ? static_cast<std::uint64_t>(-Exponent) : static_cast<std::uint64_t>(Exponent);
  // Beyond the tables: whole steps of 10^4608 until the rest fits them. Once the value is 0 or
  // infinite no further step changes it.
  while (E >= 5120) {
    M = Negative ? M / Pow10High[9] : M * Pow10High[9];
    E -= 9 * 512;
    if (M == 0 || std::isinf(M))
      return M;
  }
  const TExtended Factors[3] = {Pow10Low[E & 31], Pow10Mid[(E >> 5) & 15], Pow10High[E >> 9]};
  for (const TExtended& Factor : Factors) {
    if (Factor == 1)
      continue;
    M = Negative ? M / Factor : M * Factor;
  }
  return M;
}

// The magnitude of a number that has the syntax, the general way. Throws
// TFloatFault(Overflow).
double GeneralMagnitude(const TNumberParts& Parts) {
  // 64-bit mantissa relied on (Extended.h): each step M * 10 + digit is two roundings to the
  // extended format, as the digits are accumulated one by one.
  TExtended M = 0;
  for (const std::string_view Run : {Parts.Integer, Parts.Fraction})
    for (const char C : Run) {
      M = M * 10;
      M = M + (C - '0');
    }
  // Beyond the extended range already: the accumulation itself overflowed.
  if (std::isinf(M))
    throw TFloatFault(TFloatFaultKind::Overflow);
  const std::int64_t Exponent = Parts.Exponent - static_cast<std::int64_t>(Parts.Fraction.size());
  const double Value = static_cast<double>(Scale(M, Exponent));
  if (std::isinf(Value))
    throw TFloatFault(TFloatFaultKind::Overflow);
  return Value;
}

// The texts users type: at most 19 digits in all, and a decimal exponent, less the digits after
// the period, of at most 31 in magnitude. Then the general digit accumulation stays an integer
// below 10^19 < 2^64, exact in the 64-bit mantissa, and Scale applies the one factor
// Pow10Low[|E|]; so converting that integer and one multiplication or division by the same
// factor form the value the general way forms, rounded the same way. Nothing overflows below
// 10^50. Inlined into both readings that take it: it is most of their time.
[[gnu::always_inline]] inline double Magnitude(const TNumberParts& Parts) {
  const std::size_t DigitCount = Parts.Integer.size() + Parts.Fraction.size();
  const std::int64_t Scaled = Parts.Exponent - static_cast<std::int64_t>(Parts.Fraction.size());
  if (DigitCount > 19 || Scaled < -31 || Scaled > 31)
    return GeneralMagnitude(Parts);
  const auto M = static_cast<TExtended>(Parts.Digits);
  return static_cast<double>(Scaled >= 0 ? M * Pow10Low[Scaled] : M / Pow10Low[-Scaled]);
}
#else
// Degraded (see Extended.h): long double lacks the 64-bit mantissa or its range, so the digits
// are not accumulated with it. The C++ library's locale-independent conversion gives the nearest
// double instead: the same value as on x86-64 except where the extended format's double
// rounding lands one unit off, and no overflow from a long digit run alone.
double GeneralMagnitude(const TNumberParts& Parts) {
  // The zeros before the first nonzero digit.
  const std::size_t InInteger =
      std::min(Parts.Integer.find_first_not_of('0'), Parts.Integer.size());
  const std::size_t InFraction =
      std::min(Parts.Fraction.find_first_not_of('0'), Parts.Fraction.size());
  const bool Zero = InInteger == Parts.Integer.size() && InFraction == Parts.Fraction.size();
  const auto Leading = static_cast<std::int64_t>(
      InInteger < Parts.Integer.size() ? InInteger : InInteger + InFraction);
  if (Zero)
    return 0;
  // "<digits>.<digits>e<exponent>", the exponent in our own digits.
  std::string Plain;
  Plain.append(Parts.Integer).append(".").append(Parts.Fraction).append("e");
  if (Parts.Exponent < 0)
    Plain += '-';
  std::string ExponentDigits;
  for (std::uint64_t E =
           static_cast<std::uint64_t>(Parts.Exponent < 0 ? -Parts.Exponent : Parts.Exponent);
       ExponentDigits.empty() || E != 0; E /= 10)
    ExponentDigits.insert(ExponentDigits.begin(), static_cast<char>('0' + E % 10));
  Plain += ExponentDigits;
  double Value = 0;
  const std::from_chars_result Read =
      std::from_chars(Plain.data(), Plain.data() + Plain.size(), Value);
  if (Read.ec == std::errc::result_out_of_range) {
    // The decimal position of the first nonzero digit tells overflow from underflow.
    const std::int64_t Position =
        static_cast<std::int64_t>(Parts.Integer.size()) - Leading + Parts.Exponent;
    if (Position > 0)
      throw TFloatFault(TFloatFaultKind::Overflow);
    return 0;
  }
  if (std::isinf(Value))
    throw TFloatFault(TFloatFaultKind::Overflow);
  return Value;
}

// No fast case where the digits are not accumulated in the extended format.
double Magnitude(const TNumberParts& Parts) {
  return GeneralMagnitude(Parts);
}
#endif

// Text read with the magnitude step given. Throws TFloatFault(Overflow).
template <double (*MagnitudeOf)(const TNumberParts&)>
double Read(const std::string& Text, const TWarning& Warn) {
  if (const std::optional<TNumberParts> Parts = Split(Text)) {
    const double Value = MagnitudeOf(*Parts);
    return Parts->Negative ? -Value : Value;
  }
  if (Warn)
    Warn(std::string(NotANumberMessage));
  return 0;
}

} // namespace

double ReadNumber(const std::string& Text, const TWarning& Warn) {
  return Read<Magnitude>(Text, Warn);
}

std::optional<double> TryReadNumber(const std::string& Text) {
  if (const std::optional<TNumberParts> Parts = Split(Text)) {
    const double Value = Magnitude(*Parts);
    return Parts->Negative ? -Value : Value;
  }
  return std::nullopt;
}

double ReadNumberInFull(const std::string& Text, const TWarning& Warn) {
  return Read<GeneralMagnitude>(Text, Warn);
}
