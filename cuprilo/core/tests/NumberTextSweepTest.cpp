// NumberToText against an independent reference (TextReference.h) over randomised doubles of
// the whole range and structured sets around the places where rounding can slip.

#include "cuprilo/core/NumberText.h"
#include "cuprilo/core/tests/TextReference.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace {

void Check(double Value) {
  ASSERT_EQ(NumberToText(Value), Reference::NumberText(Value)) << std::hexfloat << Value;
}

// Any bit pattern: every exponent equally likely, so the whole range in proportion.
TEST(NumberTextSweep, RandomBitPatterns) {
  std::mt19937_64 Random(4127);
  for (int I = 0; I < 200'000; ++I)
    Check(std::bit_cast<double>(Random()));
}

// The values a thickness is: uniform over 0..1000 and 0..10, both signs.
TEST(NumberTextSweep, UsualMagnitudes) {
  std::mt19937_64 Random(4129);
  std::uniform_real_distribution<double> Thousand(-1000, 1000);
  std::uniform_real_distribution<double> Ten(-10, 10);
  for (int I = 0; I < 100'000; ++I) {
    Check(Thousand(Random));
    Check(Ten(Random));
  }
}

// The doubles next to every tie k + 0.005 of two decimals (k in hundredths): the 17 decimals
// or 18 digits can reach the tie, stop short of it, or pass it.
TEST(NumberTextSweep, NearHalfHundredths) {
  for (int Scale = 0; Scale <= 14; Scale += 2) {
    const double Base = std::pow(10.0, Scale);
    for (int K = 0; K < 2000; ++K) {
      const double Tie = (Base * 100 + K) / 100 + 0.005;
      double Value = Tie;
      for (int Step = 0; Step < 3; ++Step)
        Value = std::nextafter(Value, 0.0);
      for (int Step = 0; Step < 7; ++Step) {
        Check(Value);
        Check(-Value);
        Value = std::nextafter(Value, INFINITY);
      }
    }
  }
}

// Next to the powers of ten (the switch from 17 decimals to 18 digits at 10, the carries that
// add a digit) and to the powers of two (2^120, where the exponent form starts).
TEST(NumberTextSweep, NearPowers) {
  for (int E = -30; E <= 308; ++E) {
    double Value = std::pow(10.0, E);
    for (int Step = 0; Step < 8; ++Step)
      Value = std::nextafter(Value, 0.0);
    for (int Step = 0; Step < 17; ++Step) {
      Check(Value);
      Value = std::nextafter(Value, INFINITY);
    }
  }
  for (int E = -1074; E <= 1023; ++E) {
    const double Power = std::ldexp(1.0, E);
    Check(Power);
    Check(std::nextafter(Power, 0.0));
    Check(std::nextafter(Power, INFINITY));
  }
}

// Values of two decimals times 10^E, rounded to double: ties that the exponent form meets.
TEST(NumberTextSweep, ExponentFormTies) {
  for (int E = 36; E <= 306; ++E)
    for (int M = 100; M < 1000; M += 5) {
      const double Value = M * std::pow(10.0, E - 2);
      if (std::isfinite(Value))
        Check(Value);
    }
}

// Short decimal fractions as a user types them, through every binade the window can meet.
TEST(NumberTextSweep, TypedFractions) {
  std::mt19937_64 Random(70);
  std::uniform_int_distribution<std::int64_t> Digits(0, 99'999'999);
  std::uniform_int_distribution<int> Exponent(-12, 20);
  for (int I = 0; I < 100'000; ++I)
    Check(static_cast<double>(Digits(Random)) * std::pow(10.0, Exponent(Random)));
}

} // namespace
