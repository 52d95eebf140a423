#include "cuprilo/core/NumberReading.h"
#include "cuprilo/core/NumberText.h"
#include "cuprilo/core/Thickness.h"

#include <benchmark/benchmark.h>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Field texts as a user types them: short decimals, now and then an exponent or a slip.
std::vector<std::string> TypedTexts() {
  return {"100", "1", "49.1", "35", "0.25", "12,5", "", "1.5e2", "  70", "-49.1", "0.035", "abc"};
}

void BM_ReadNumber(benchmark::State& State) {
  const std::vector<std::string> Texts = TypedTexts();
  const TWarning Warn = [](const std::string&) {};
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(ReadNumber(Texts[I++ % Texts.size()], Warn));
}
BENCHMARK(BM_ReadNumber);

// A long digit run with a far exponent: the slow end of reading.
void BM_ReadNumberLong(benchmark::State& State) {
  const std::string Text = "1234567890123456789012345678901234567890.123456789e-4000";
  for (auto _ : State)
    benchmark::DoNotOptimize(ReadNumber(Text, nullptr));
}
BENCHMARK(BM_ReadNumberLong);

// Thicknesses as the evaluation gives them.
void BM_NumberToText(benchmark::State& State) {
  std::mt19937_64 Random(1);
  std::uniform_real_distribution<double> Thickness(0, 200);
  std::vector<double> Values(1024);
  for (double& V : Values)
    V = Thickness(Random);
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(NumberToText(Values[I++ % Values.size()]));
}
BENCHMARK(BM_NumberToText);

// Any double: the tiny and the huge ones need the longest digit arithmetic.
void BM_NumberToTextAnyDouble(benchmark::State& State) {
  std::mt19937_64 Random(2);
  std::vector<double> Values(1024);
  for (double& V : Values) {
    do
      V = std::bit_cast<double>(Random());
    while (V != V);
  }
  std::size_t I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(NumberToText(Values[I++ % Values.size()]));
}
BENCHMARK(BM_NumberToTextAnyDouble);

void BM_ComputeThickness(benchmark::State& State) {
  const TThicknessInput Input{100, 1, 49.1, 35};
  for (auto _ : State) {
    benchmark::DoNotOptimize(Input);
    benchmark::DoNotOptimize(ComputeThickness(Input));
  }
}
BENCHMARK(BM_ComputeThickness);

// One press of "Počitat": five texts in, the result text and the verdict out.
void BM_EvaluateThickness(benchmark::State& State) {
  const TThicknessTexts Texts{"4127v3", "35", "100", "1", "49.1"};
  const TFieldWarned Warn = [](const TFieldWarning&) {};
  const TNominalReplaced Replaced = [](const std::string&) {};
  for (auto _ : State)
    benchmark::DoNotOptimize(EvaluateThickness(Texts, Warn, Replaced));
}
BENCHMARK(BM_EvaluateThickness);

} // namespace
