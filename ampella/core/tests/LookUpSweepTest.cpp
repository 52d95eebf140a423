// LookUpCurrent against the rule it must honour, written out plainly: test all 400 combinations
// in ascending order and keep the text of the last one whose three steps are all checked.

#include "ampella/core/CurrentTable.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace {

std::optional<std::string_view> OrderedTests(const TCurrentSelection& S) {
  std::optional<std::string_view> Result;
  for (std::size_t W = 0; W < WidthStepCount; ++W)
    for (std::size_t T = 0; T < ThicknessStepCount; ++T)
      for (std::size_t R = 0; R < RiseStepCount; ++R)
        if (S.Widths.test(W) && S.Thicknesses.test(T) && S.Rises.test(R))
          Result =
              TCurrentTable::Entry(static_cast<int>(W), static_cast<int>(T), static_cast<int>(R));
  return Result;
}

TCurrentSelection FromBits(std::uint32_t Bits) {
  TCurrentSelection S;
  for (int Box = 1; Box <= CheckBoxCount; ++Box)
    if (Bits & (1u << (Box - 1)))
      S.Set(CheckBoxStep(Box), true);
  return S;
}

constexpr std::uint32_t WidthMask = (1u << WidthStepCount) - 1;
constexpr int ThicknessAndRiseBits = ThicknessStepCount + RiseStepCount;

// Every width subset, each paired with a thickness and rise selection drawn from a fixed seed,
// so every subset of every axis appears.
TEST(LookUpSweep, EveryWidthSubset) {
  std::mt19937 Random(20261222);
  for (std::uint32_t Widths = 0; Widths <= WidthMask; ++Widths) {
    const std::uint32_t Rest = Random() & ((1u << ThicknessAndRiseBits) - 1);
    const auto S = FromBits(Widths | (Rest << WidthStepCount));
    ASSERT_EQ(LookUpCurrent(S), OrderedTests(S)) << std::hex << (Widths | Rest << 20);
  }
}

// Every thickness and rise subset together (512), each with many width subsets: all single
// widths, no width, all widths and random ones.
TEST(LookUpSweep, EveryThicknessAndRiseSubset) {
  std::mt19937 Random(4127);
  for (std::uint32_t Rest = 0; Rest < (1u << ThicknessAndRiseBits); ++Rest) {
    std::vector<std::uint32_t> Widths = {0, WidthMask};
    for (int W = 0; W < WidthStepCount; ++W)
      Widths.push_back(1u << W);
    for (int I = 0; I < 200; ++I)
      Widths.push_back(Random() & WidthMask);
    for (std::uint32_t W : Widths) {
      const auto S = FromBits(W | (Rest << WidthStepCount));
      ASSERT_EQ(LookUpCurrent(S), OrderedTests(S)) << std::hex << (W | Rest << 20);
    }
  }
}

TEST(LookUpSweep, RandomSelectionsOfAllTwentyNineBoxes) {
  std::mt19937 Random(4129);
  for (int I = 0; I < 200000; ++I) {
    const std::uint32_t Bits = Random() & ((1u << CheckBoxCount) - 1);
    const auto S = FromBits(Bits);
    ASSERT_EQ(LookUpCurrent(S), OrderedTests(S)) << std::hex << Bits;
  }
}

} // namespace
