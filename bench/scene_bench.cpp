// Loading the demo scene from its files (parse, build, resolve references, with its template and
// config asset), and copying a template the way pools and spawners do.
#include <benchmark/benchmark.h>

#include <memory>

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
