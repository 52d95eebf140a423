#include "ampella/core/CurrentTable.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Random selections of the 29 boxes, as a user ticking at random would produce.
void BM_LookUpCurrent(benchmark::State& State) {
  std::mt19937 Random(1);
  // A power of two, so that picking the next one costs a mask, not a division.
  std::vector<TCurrentSelection> Selections(1024);
  for (auto& S : Selections)
    for (int Box = 1; Box <= CheckBoxCount; ++Box)
      S.Set(CheckBoxStep(Box), (Random() & 1) != 0);
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(LookUpCurrent(Selections[I++ & 1023]));
  }
}
BENCHMARK(BM_LookUpCurrent);

} // namespace
