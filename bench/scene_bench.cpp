// Loading the demo scene from its files (parse, build, resolve references, with its template and
// config asset), and copying a template the way pools and spawners do.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "demo/DemoTypes.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void BM_LoadDemoSceneCold(benchmark::State& state) {
  for (auto _ : state) {
    rt::World world(std::make_unique<rt::ManualClock>());
    rt::SceneFiles files(world, DEMO_ASSETS);
    rt::Scene staging(world, "demo", rt::Scene::Kind::Staging);
    if (!files.BuildScene("demo", staging)) state.SkipWithError("the demo scene did not load");
    benchmark::DoNotOptimize(staging.Roots().data());
  }
}
BENCHMARK(BM_LoadDemoSceneCold)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
  rt::World world(std::make_unique<rt::ManualClock>());
  rt::SceneFiles files(world, DEMO_ASSETS);
  rt::SceneObject* spark = files.Template("Spark");
  if (!spark) {
    state.SkipWithError("the Spark template did not load");
    return;
  }
  rt::SceneObject& parent = world.CreateScene("bench").CreateRoot("Parent");
  int made = 0;
  for (auto _ : state) {
    world.Instantiate(*spark, &parent.GetTransform());
    if (++made % 256 == 0) {
      state.PauseTiming();
      for (auto& child : parent.Children()) child->Destroy();
      world.Step(1.0 / 60);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateTemplate);

// A scene of `count` objects, side by side at the top (range 1 = 0) or all children of one object
// (range 1 = 1), written once to a folder of its own: loading must stay linear in the width.
void BM_LoadWideScene(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool children = state.range(1) == 1;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("illusions-wide-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream out(dir / "scenes" / "wide.json");
    out << (children ? R"({"objects": [{"name": "Parent", "children": [)" : R"({"objects": [)");
    for (int i = 0; i < count; ++i) out << (i ? "," : "") << R"({"name": "o)" << i << R"("})";
    out << (children ? "]}]}" : "]}");
  }
  for (auto _ : state) {
    rt::World world(std::make_unique<rt::ManualClock>());
    rt::SceneFiles files(world, dir);
    rt::Scene target(world, "wide", rt::Scene::Kind::Staging);
    if (!files.BuildScene("wide", target)) state.SkipWithError("the wide scene did not load");
    benchmark::DoNotOptimize(target.Roots().data());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadWideScene)
    ->ArgNames({"objects", "children"})
    ->Args({100000, 0})
    ->Args({400000, 0})
    ->Args({100000, 1})
    ->Args({400000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  rt::SdlPlatform::InstallDecoders();
  RegisterAppTypes();
  InstallAppHooks();
  demo::RegisterDemoTypes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
