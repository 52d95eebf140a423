#include "CurrentTable.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Random selections of the 29 boxes, as a user ticking at random would produce.
void BM_LookUpCurrent(benchmark::State& State) {
  std::mt19937 Random(1);
  std::vector<TCurrentSelection> Selections(1024);
  for (auto& S : Selections)
    for (int Box = 1; Box <= CheckBoxCount; ++Box)
      S.Set(CheckBoxStep(Box), (Random() & 1) != 0);
  std::size_t I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(LookUpCurrent(Selections[I++ % Selections.size()]));
  }
}
BENCHMARK(BM_LookUpCurrent);

} // namespace
