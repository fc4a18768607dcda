// Frame cost of a UI scene drawn headless (software renderer), at 540 x 960 and 1080 x 1920:
//  - Logic: one world frame plus building the draw list (the UI walk, meshes, splitting);
//  - Render: our renderer executing that list (texture lookups, SDL calls);
//  - Bare: the same copies and triangles issued with SDL calls alone, from textures, rectangles and
//    vertices made beforehand (texts rasterised by the same call);
//  - Frame: a whole frame with the display attached (logic, list, render, present).
// The summary at the end prints render / bare and (logic + render) / bare for each size.

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>

#include "BareSdlDraw.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace {

std::vector<uint8_t> Pixels(int w, int h, uint32_t (*f)(int, int)) {
  std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = f(x, y);
      uint8_t* p = &out[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = c >> 24, p[1] = (c >> 16) & 0xff, p[2] = (c >> 8) & 0xff, p[3] = c & 0xff;
    }
  return out;
}

// A choose screen's worth of UI: a background, a header with texts, a carousel of five pictures
// (scaled, one turning), a row of eight sliced buttons with labels, a radial timer and a bar.
struct Scene {
  std::unique_ptr<rt::World> world;
  std::unique_ptr<rt::SdlDisplay> display;
  rt::Image* turning = nullptr;

  Scene(int w, int h) {
    world = std::make_unique<rt::World>(std::make_unique<rt::ManualClock>());
    std::string error;
    display = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, w, h}, error);
    if (!display) {
      fprintf(stderr, "render_bench: %s\n", error.c_str());
      std::exit(1);
    }
    rt::Scene& scene = world->CreateScene("Bench");
    rt::UiBuilder::CreateCamera(scene);
    rt::SceneObject& canvas = rt::UiBuilder::CreateCanvas(scene).Owner();

    rt::Sprite::Settings sliced;
    sliced.border = {16, 16, 16, 16};
    auto frame = rt::Sprites::FromPixels(
        "frame", 48, 48,
        Pixels(48, 48,
               [](int x, int y) -> uint32_t {
                 return (x < 16 || y < 16 || x >= 32 || y >= 32) ? 0xffffffffu : 0x5a5a5aff;
               }),
        rt::Texture::Readable::No, sliced);
    auto photo = rt::Sprites::FromPixels("photo", 256, 256, Pixels(256, 256, [](int x, int y) -> uint32_t {
                                           return (static_cast<uint32_t>(x) << 24) |
                                                  (static_cast<uint32_t>(y) << 16) | 0x80ff;
                                         }));

    auto image = [&](rt::SceneObject& parent, const char* name, glm::vec2 size, glm::vec2 at) -> rt::Image& {
      return rt::UiBuilder::CreateRect(parent, name, size, at).Owner().AddComponent<rt::Image>();
    };
    auto text = [&](rt::SceneObject& parent, const char* s, glm::vec2 size, glm::vec2 at, int fontSize) {
      rt::Text& t = rt::UiBuilder::CreateRect(parent, "Text", size, at).Owner().AddComponent<rt::Text>();
      t.fontSize = fontSize;
      t.alignment = rt::TextAnchor::MiddleCenter;
      t.SetText(s);
    };

    image(canvas, "Background", {1080, 1920}, {0, 0}).sprite = photo;
    text(canvas, "Оптические <b>иллюзии</b>", {1000, 150}, {0, 850}, 80);
    text(canvas, "Выберите иллюзию и нажмите на неё,\nчтобы посмотреть анимацию", {1000, 200}, {0, 700}, 44);

    rt::SceneObject& ring = rt::UiBuilder::CreateStretched(canvas, "Ring").Owner();
    for (int i = 0; i < 5; ++i) {
      rt::Image& pic = image(ring, "Picture", {600, 600}, {(i - 2) * 380.0f, 100});
      pic.sprite = photo;
      const float s = 1 - std::abs(i - 2) * 0.3f;
      pic.GetTransform().SetLocalScale({s, s, 1});
      pic.Owner().AddComponent<rt::UiGroup>().SetAlpha(s * s);
      if (i == 2) turning = &pic;
    }
    for (int i = 0; i < 8; ++i) {
      rt::Image& button =
          image(canvas, "Button", {240, 120}, {((i % 4) - 1.5f) * 260, -500.0f - (i / 4) * 150});
      button.sprite = frame;
      button.type = rt::Image::Type::Sliced;
      text(button.Owner(), i % 2 ? "Назад" : "<b>Play</b>", {220, 100}, {0, 0}, 40);
    }
    rt::Image& timer = image(canvas, "Timer", {200, 200}, {400, -800});
    timer.type = rt::Image::Type::Filled;
    timer.SetFillAmount(0.7f);
    rt::Image& bar = image(canvas, "Bar", {700, 40}, {-100, -800});
    bar.type = rt::Image::Type::Filled;
    bar.fillMethod = rt::Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.45f);
    world->StepFor(0.1);  // creation hooks, first frames
  }

  void Turn() {
    turning->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(world->Time().frameCount % 360)});
  }
};

std::map<std::pair<int, int>, std::unique_ptr<Scene>>& Scenes() {
  static std::map<std::pair<int, int>, std::unique_ptr<Scene>> scenes;
  return scenes;
}
Scene& SceneAt(int w, int h) {
  auto& scenes = Scenes();
  if (auto it = scenes.find({w, h}); it != scenes.end()) return *it->second;
  scenes.clear();  // one display at a time
  return *scenes.emplace(std::make_pair(w, h), std::make_unique<Scene>(w, h)).first->second;
}

void BM_Logic(benchmark::State& state) {
  Scene& s = SceneAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  rt::DrawList list;
  for (auto _ : state) {
    s.Turn();
    s.world->Step(1.0 / 60);
    rt::BuildDrawList(*s.world, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}

void BM_Render(benchmark::State& state) {
  Scene& s = SceneAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.Turn();
  rt::DrawList list;
  rt::BuildDrawList(*s.world, list);
  for (auto _ : state) {
    s.display->GetRenderer().Draw(list);
    SDL_RenderFlush(s.display->NativeRenderer());
  }
}

// The same drawing with SDL alone (BareSdlDraw.h).
void BM_Bare(benchmark::State& state) {
  Scene& s = SceneAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.Turn();
  rt::DrawList list;
  rt::BuildDrawList(*s.world, list);
  s.display->GetRenderer().Draw(list);  // uploads textures and rasterises texts once
  const bench::BareSdlDraw bare(s.display->NativeRenderer(), list);
  for (auto _ : state) bare.Draw();
}

void BM_Frame(benchmark::State& state) {
  Scene& s = SceneAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  s.display->Attach(*s.world);
  for (auto _ : state) {
    s.Turn();
    s.world->Step(1.0 / 60);
  }
  s.world->SetPhaseHandler(rt::FramePhase::Render, nullptr);
}

// Five repetitions each, compared by their medians: the machine is shared, single runs drift.
#define SIZES                         \
  Args({540, 960})                    \
      ->Args({1080, 1920})            \
      ->Unit(benchmark::kMicrosecond) \
      ->Repetitions(5)                \
      ->ReportAggregatesOnly(true)
BENCHMARK(BM_Logic)->SIZES;
BENCHMARK(BM_Render)->SIZES;
BENCHMARK(BM_Bare)->SIZES;
BENCHMARK(BM_Frame)->SIZES;

// Console output plus a summary of ours against the bare loop.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Single runs, or the median when the run is repeated (--benchmark_repetitions).
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
      else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
  }
  void PrintSummary() const {
    for (const char* size : {"540/960", "1080/1920"}) {
      auto at = [&](const char* name) {
        auto it = times_.find(std::string(name) + "/" + size);
        return it == times_.end() ? 0.0 : it->second;
      };
      const double ours = at("BM_Logic") + at("BM_Render"), bare = at("BM_Bare");
      if (bare > 0)
        printf(
            "%-9s logic %8.1f us + render %8.1f us = %8.1f us; bare SDL %8.1f us; "
            "render / bare = %.2f, (logic + render) / bare = %.2f\n",
            size, at("BM_Logic"), at("BM_Render"), ours, bare, at("BM_Render") / bare, ours / bare);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  rt::SdlPlatform::InstallDecoders();
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  Scenes().clear();
  benchmark::Shutdown();
  return 0;
}
