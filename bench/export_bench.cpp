// Exporting one loop of an illusion at 540 x 960, as a user runs it (`illusions --export`): the time
// of the whole run (start, rendering every frame, encoding, writing) and the file's size, per
// illusion and format. Goal: under a second for a loop of about 3 s.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "support/Subprocess.h"

namespace {

namespace fs = std::filesystem;

void Export(benchmark::State& state, const char* illusion, const char* extension) {
  test::TempDir dir;
  const fs::path file = dir.path / (std::string(illusion) + extension);
  test::ProcessResult result;
  for (auto _ : state) {
    result = test::RunProcess(ILLUSIONS_BINARY, {"--export", illusion, file.string()});
    if (result.exitCode != 0) {
      state.SkipWithError(result.err.c_str());
      return;
    }
  }
  int frames = 0;
  double loop = 0;
  const auto open = result.out.find('(');
  if (open == std::string::npos ||
      std::sscanf(result.out.c_str() + open, "(%d frame%*[s], %lf s loop)", &frames, &loop) < 1)
    state.SkipWithError("the program did not say what it wrote");
  state.counters["frames"] = frames;
  state.counters["loop_s"] = loop;
  state.counters["kbytes"] = double(fs::file_size(file)) / 1024;
}

BENCHMARK_CAPTURE(Export, spiral_webp, "spiral", ".webp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, spiral_gif, "spiral", ".gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, cafe_webp, "cafe", ".webp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, cafe_gif, "cafe", ".gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, pinna_webp, "pinna", ".webp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, pinna_gif, "pinna", ".gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
