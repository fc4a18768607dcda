// Number formatting runs every frame for the FPS label, the countdown and counting texts.
#include <benchmark/benchmark.h>

#include "platform/device/Random.h"
#include "platform/format/NumberFormat.h"

namespace {

void BM_FormatNumber(benchmark::State& state, const char* format) {
  float value = 12.345f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::FormatNumber(value, format));
    value += 1.25f;
    if (value > 1e6f) value = 12.345f;
  }
}
BENCHMARK_CAPTURE(BM_FormatNumber, whole_0, "0");
BENCHMARK_CAPTURE(BM_FormatNumber, no_zeros_hash, "###");
BENCHMARK_CAPTURE(BM_FormatNumber, fixed_F2, "F2");
BENCHMARK_CAPTURE(BM_FormatNumber, general, "");

void BM_FormatNumberDouble(benchmark::State& state) {
  double value = 1.0 / 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::FormatNumber(value, ""));
    value += 0.731;
  }
}
BENCHMARK(BM_FormatNumberDouble);

void BM_RandomRange(benchmark::State& state) {
  rt::Random::Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(rt::Random::Range(0, 100));
}
BENCHMARK(BM_RandomRange);

}  // namespace

BENCHMARK_MAIN();
