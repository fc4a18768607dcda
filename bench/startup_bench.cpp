// Start-up of the program headless, to the first presented frame (goal: under 100 ms).
//
//  - ProcessToFirstFrame: spawns `illusions --headless --frames 1` and waits for it to exit, so the
//    figure covers exec, dynamic linking, SDL start, the store, the scene load, the first frame and
//    also the teardown after it: an upper bound of start-to-first-frame.
//  - InProcessToFirstFrame: the same run inside this process (RunProgram), without exec and
//    linking; it shows how much of the time is the program's own work.
// The program is looked up beside this benchmark (both are built into the same folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/app/Program.h"
#include "platform/desktop/DesktopPlatform.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "illusions"; }

fs::path DataDir() {
  static const fs::path dir =
      fs::temp_directory_path() / ("illusions-startup-bench-" + std::to_string(getpid()));
  return dir;
}

void BM_ProcessToFirstFrame(benchmark::State& state) {
  const std::string program = ProgramPath().string();
  std::vector<std::string> args = {program, "--headless", "--frames", "1", "--data-dir", DataDir().string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError(("cannot start " + program).c_str());
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_ProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_InProcessToFirstFrame(benchmark::State& state) {
  rt::ProgramOptions options;
  options.mode = rt::ProgramOptions::Mode::Headless;
  options.frames = 1;
  options.dataDir = DataDir().string();
  for (auto _ : state) {
    rt::DesktopPlatform platform;  // as the program makes it: SDL's decoders in, SDL ended after
    if (rt::RunProgram(options, {.platform = &platform, .installAds = rt::adsim::Install}) != 0) {
      state.SkipWithError("the run failed");
      break;
    }
  }
}
BENCHMARK(BM_InProcessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  RegisterAppTypes();
  InstallAppHooks();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(DataDir(), ec);
  return 0;
}
