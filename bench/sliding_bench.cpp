// What drawing a sliding picture at its sub-pixel position costs, headless (software renderer) at
// 1080 x 1920: one picture of side N target pixels (a 256-texel texture stretched to it), drawn
//  - Still: at rest, a whole-pixel texture copy;
//  - Sliding: moved 0.37 px every frame, so resampled onto the pixel grid (SubPixel.h) each frame.
// Each iteration is one world frame with the display attached (logic, draw list, render).

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"

namespace {

struct Stage {
  std::unique_ptr<rt::World> world;
  std::unique_ptr<rt::SdlDisplay> display;
  rt::UiRect* picture = nullptr;

  explicit Stage(int side) {
    world = std::make_unique<rt::World>(std::make_unique<rt::ManualClock>());
    std::string error;
    display = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, 1080, 1920}, error);
    if (!display) {
      fprintf(stderr, "sliding_bench: %s\n", error.c_str());
      std::exit(1);
    }
    rt::Scene& scene = world->CreateScene("Bench");
    rt::UiBuilder::CreateCamera(scene);
    rt::SceneObject& canvas = rt::UiBuilder::CreateCanvas(scene).Owner();
    std::vector<uint8_t> texels(256 * 256 * 4);
    for (std::size_t i = 0; i < texels.size(); ++i)
      texels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7);
    auto sprite = rt::Sprites::FromPixels("stripes", 256, 256, std::move(texels));
    const float units = static_cast<float>(side);  // this target shows one canvas unit a pixel
    picture = &rt::UiBuilder::CreateRect(canvas, "Picture", {units, units}, {0, 0});
    picture->Owner().AddComponent<rt::Image>().sprite = sprite;
    display->Attach(*world);
    world->Step(1.0 / 60);
  }
  ~Stage() { world->SetPhaseHandler(rt::FramePhase::Render, nullptr); }
};

void Run(benchmark::State& state, float pixelsPerFrame) {
  Stage stage(static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    x += pixelsPerFrame;
    if (x > 100) x -= 100;
    stage.picture->SetAnchoredPosition({x, 0});
    stage.world->Step(1.0 / 60);
  }
}

void BM_Still(benchmark::State& state) { Run(state, 0); }
void BM_Sliding(benchmark::State& state) { Run(state, 0.37f); }

#define SIDES Arg(256)->Arg(800)->Arg(1080)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Still)->SIDES;
BENCHMARK(BM_Sliding)->SIDES;

}  // namespace

int main(int argc, char** argv) {
  rt::SdlPlatform::InstallDecoders();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
