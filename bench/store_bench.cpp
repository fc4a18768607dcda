// The cost of one store write as the app makes it: a preference changed to a new value, on a key
// that already exists, committed to the SQLite file. Reports the median and the 99th percentile of
// single writes (goal: median at most 100 us); the checksum is the value read back after reopening.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/sqlite/SqliteStore.h"

namespace {

long long g_checksum = 0;

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  auto k = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k), samples.end());
  return samples[k];
}

void BM_SetIntChangedPreference(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "illusions-store-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot create a temp directory");
    return;
  }
  const std::filesystem::path dir = pattern;
  auto store = rt::SqliteStore::Open(dir);
  if (!store->IsPersistent()) {
    state.SkipWithError("the store did not open its file");
    return;
  }
  store->SetInt("SoundEnabled", 0);

  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  int value = 0;
  for (auto _ : state) {
    ++value;
    auto start = std::chrono::steady_clock::now();
    store->SetInt("SoundEnabled", value);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);

  store.reset();
  store = rt::SqliteStore::Open(dir);
  g_checksum = store->GetInt("SoundEnabled", -1);
  if (g_checksum != value) state.SkipWithError("the last write did not reach the file");
  store.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntChangedPreference)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("checksum %lld\n", g_checksum);
  return 0;
}
