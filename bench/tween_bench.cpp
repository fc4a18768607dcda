// Tween manager throughput: N tweens updated for 600 frames of 1/60 s, tween lives from creation to
// release, and kill by id (on a warmed manager, and on a fresh one with curves and callbacks). Each workload
// prints a checksum of the values it produced, so a run that skipped work shows up.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"

namespace {

constexpr int kTweens = 10'000;
constexpr int kFrames = 600;
constexpr double kDt = 1.0 / 60;

std::map<std::string, double>& Checksums() {
  static std::map<std::string, double> sums;
  return sums;
}

rt::Tween FloatTween(rt::TweenManager& m, float* slot, float end, float seconds) {
  return m.To([slot] { return *slot; }, [slot](float v) { *slot = v; }, end, rt::GameSeconds{seconds});
}

// Time per unit of work over the timed part of the run (printed with its unit, e.g. "6.1ns").
benchmark::Counter TimePer(double units) {
  return benchmark::Counter(units, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 0 -> 100 over 12 s: none completes within the 600 frames (10 s).
void RunningTweens(benchmark::State& state, rt::Ease ease, const char* name) {
  std::vector<float> values(kTweens);
  double sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rt::TweenManager manager;
    std::fill(values.begin(), values.end(), 0.0f);
    for (float& v : values) FloatTween(manager, &v, 100, 12).SetEase(ease);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) manager.Update(kDt, kDt);
    benchmark::DoNotOptimize(values.data());
    state.PauseTiming();
    sum = 0;
    for (float v : values) sum += v;
    state.ResumeTiming();
  }
  state.counters["per_tween_update"] = TimePer(double(kTweens) * kFrames * state.iterations());
  Checksums()[name] = sum;
}

void BM_FloatLinear(benchmark::State& state) { RunningTweens(state, rt::Ease::Linear, "float_linear"); }
void BM_FloatInOutSine(benchmark::State& state) {
  RunningTweens(state, rt::Ease::InOutSine, "float_inoutsine");
}

// Ten cycles of N short tweens (0 -> 1 over 0.1 s) created, run to completion and released.
void BM_TweenLife(benchmark::State& state) {
  rt::TweenManager manager;
  std::vector<float> values(kTweens);
  long completed = 0;
  double sum = 0;
  for (auto _ : state) {
    completed = 0;
    sum = 0;
    for (int cycle = 0; cycle < 10; ++cycle) {
      for (float& v : values) {
        v = 0;
        FloatTween(manager, &v, 1, 0.1f).OnComplete([&completed] { ++completed; });
      }
      while (manager.LiveCount() > 0) manager.Update(kDt, kDt);
      for (float v : values) sum += v;
    }
  }
  state.counters["per_tween_life"] = TimePer(10.0 * kTweens * state.iterations());
  Checksums()["tween_life"] = double(completed) + sum;
}

// N tweens with distinct ids, each killed by its id, then one update releases them.
void BM_KillById(benchmark::State& state) {
  rt::TweenManager manager;
  std::vector<float> values(kTweens);
  std::vector<std::string> ids;
  for (int i = 0; i < kTweens; ++i) ids.push_back(fmt::format("t{}", i));
  long killed = 0;
  for (auto _ : state) {
    killed = 0;
    for (int i = 0; i < kTweens; ++i) FloatTween(manager, &values[i], 1, 1).SetId(ids[i]);
    for (int i = 0; i < kTweens; ++i) killed += manager.Kill(ids[i]);
    manager.Update(kDt, kDt);
  }
  state.counters["per_tween"] = TimePer(double(kTweens) * state.iterations());
  Checksums()["kill_by_id"] = double(killed) + double(manager.LiveCount());
}

// Kill by id as real code meets it: each round a fresh manager (no ids interned, no pools warmed),
// tweens with an easing curve and a completion callback (which a kill must not run).
void BM_KillByIdFresh(benchmark::State& state) {
  std::vector<float> values(kTweens);
  std::vector<std::string> ids;
  for (int i = 0; i < kTweens; ++i) ids.push_back(fmt::format("t{}", i));
  long killed = 0, completed = 0;
  for (auto _ : state) {
    killed = 0;
    rt::TweenManager manager;
    for (int i = 0; i < kTweens; ++i)
      FloatTween(manager, &values[i], 1, 1)
          .SetEase(rt::Ease::OutQuad)
          .OnComplete([&completed] { ++completed; })
          .SetId(ids[i]);
    for (int i = 0; i < kTweens; ++i) killed += manager.Kill(ids[i]);
    manager.Update(kDt, kDt);
  }
  if (completed != 0) state.SkipWithError("a killed tween completed");
  state.counters["per_tween"] = TimePer(double(kTweens) * state.iterations());
  Checksums()["kill_by_id_fresh"] = double(killed);
}

BENCHMARK(BM_FloatLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatInOutSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenLife)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KillById)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KillByIdFresh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [name, sum] : Checksums()) std::printf("checksum %-16s %.3f\n", name.c_str(), sum);
  return 0;
}
