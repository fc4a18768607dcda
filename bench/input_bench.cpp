// Pointer input runs a hit test per pointer event; a screen of the app holds a few hundred UI
// elements. Measures the hit test over trees of that size and a whole tap through the input phase.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiRect.h"

namespace {

// A full-screen background, then `panels` panels (each under a UiGroup) of 10 buttons each; the
// last panel's first button sits at the screen centre, on top of everything.
struct Ui {
  explicit Ui(int panels) {
    rt::Scene& scene = world.CreateScene("Main");
    camera = &rt::UiBuilder::CreateCamera(scene);
    rt::Canvas& canvas = rt::UiBuilder::CreateCanvas(scene);
    rt::UiBuilder::CreateStretched(canvas.Owner(), "Background").Owner().AddComponent<rt::Image>();
    for (int p = 0; p < panels; ++p) {
      rt::UiRect& panel = rt::UiBuilder::CreateStretched(canvas.Owner(), "Panel");
      panel.Owner().AddComponent<rt::UiGroup>();
      for (int b = 0; b < 10; ++b) {
        const glm::vec2 at = b == 0 ? glm::vec2(0, 0) : glm::vec2(-400 + 90 * b, 700);
        rt::UiRect& r = rt::UiBuilder::CreateRect(panel.Owner(), "Button", {100, 100}, at);
        r.Owner().AddComponent<rt::Image>();
        if (b == 0) button = &r.Owner().AddComponent<rt::Button>();
      }
    }
    rt::Input::Install(world);
    world.Step(1.0 / 60);
  }
  rt::World world{std::make_unique<rt::ManualClock>()};
  rt::Camera* camera = nullptr;
  rt::Button* button = nullptr;
};

constexpr glm::vec2 kCentre{540, 960};
constexpr glm::vec2 kBackgroundOnly{540, 100};  // misses every button: the search visits all

std::string Graphics(int panels) { return std::to_string(panels * 10 + 1) + " graphics"; }

void BM_RaycastFrontHit(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0));
  Ui ui(panels);
  for (auto _ : state) benchmark::DoNotOptimize(rt::UiRaycaster::Raycast(ui.world, kCentre, ui.camera));
  state.SetLabel(Graphics(panels));
}
BENCHMARK(BM_RaycastFrontHit)->Arg(10)->Arg(100);

void BM_RaycastBackHit(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0));
  Ui ui(panels);
  for (auto _ : state)
    benchmark::DoNotOptimize(rt::UiRaycaster::Raycast(ui.world, kBackgroundOnly, ui.camera));
  state.SetLabel(Graphics(panels));
}
BENCHMARK(BM_RaycastBackHit)->Arg(10)->Arg(100);

// Press and release on a button and its click, as the input phase handles them.
void BM_TapThroughInputPhase(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0));
  Ui ui(panels);
  int64_t clicks = 0;
  rt::Subscription s = ui.button->OnClick().Subscribe([&](rt::Unit) { ++clicks; });
  for (auto _ : state) {
    rt::Input::PointerDown(kCentre);
    rt::Input::PointerUp(kCentre);
    rt::Input::ProcessQueued();
  }
  if (clicks != static_cast<int64_t>(state.iterations())) state.SkipWithError("a tap did not click");
  state.SetLabel(Graphics(panels));
}
BENCHMARK(BM_TapThroughInputPhase)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
