// The play screen on the app's real main scene, headless at 1080 x 1920 (software renderer):
//  - Logic/i: one world frame (hooks, timers, routines, tweens) with illusion i on show;
//  - Open/i: activating the play screen on illusion i (GameMode and the illusion's drivers), the
//    non-drawing work of opening it;
//  - Render / Bare: the busiest illusion's frame (the most draw commands and vertices) drawn by our renderer,
//    and the same copies and triangles with SDL calls alone (BareSdlDraw.h);
//  - PeakMemory: opens every illusion in turn, 60 drawn frames each, and reports the process's
//    peak resident memory (VmHWM), this benchmark's own code included.
// The summary at the end prints the slowest logic frame, the slowest opening and render / bare.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "BareSdlDraw.h"
#include "app/AppHooks.h"
#include "app/AppTypes.h"
#include "app/StartScreen.h"
#include "illusions/GameMode.h"
#include "illusions/HRoundChooser.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/scene/SceneFiles.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "platform/ui/UiGroup.h"

namespace {

constexpr double kFrame = 1.0 / 60;

double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;  // kB
  return 0;
}

// The main scene past its loading overlay, with the play screen shown at once. The policy is
// accepted beforehand (its popup would pause the app and cover the screen) and the countdown is
// off (at its end the play screen would give way to the choose screen).
struct App {
  std::unique_ptr<rt::World> world;
  std::unique_ptr<rt::SdlDisplay> display;
  std::unique_ptr<rt::SceneFiles> files;
  rt::SceneObject* play = nullptr;

  App() {
    rt::Store::Install(std::make_unique<rt::MemoryStore>());
    rt::Store::Current().SetInt("policy_accept", 1);
    rt::Store::Current().SetInt("TimerEnabled", 0);
    world = std::make_unique<rt::World>(std::make_unique<rt::ManualClock>());
    std::string error;
    display = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, 1080, 1920}, error);
    files = std::make_unique<rt::SceneFiles>(*world);
    files->RegisterScenes();
    if (!display || !world->LoadScene("main")) {
      fprintf(stderr, "illusion_bench: cannot open the display or load the main scene %s\n", error.c_str());
      std::exit(1);
    }
    world->StepFor(3);
    // Through the choose screen, as a user goes: the carousel lays its cards out when first shown.
    StartScreen& start = *StartScreen::Inst();
    start.ChangeScreen(start.screenGroup[1], start.screenGroup[0], 0);
    world->StepFor(1);
    start.ChangeScreen(start.screenGroup[2], start.screenGroup[1], 0);
    world->Step(kFrame);
    play = &start.screenGroup[2]->Owner();
    if (HRoundChooser::Inst()->elements.size() != GameMode::Inst()->illusionList.size()) {
      fprintf(stderr, "illusion_bench: the carousel has %zu cards for %zu illusions\n",
              HRoundChooser::Inst()->elements.size(), GameMode::Inst()->illusionList.size());
      std::exit(1);
    }
  }
  ~App() { rt::Store::Install(nullptr); }

  int Count() const { return static_cast<int>(GameMode::Inst()->illusionList.size()); }

  // Centres card i on the carousel (the play screen reads it when it opens).
  void Centre(int i) {
    HRoundChooser& chooser = *HRoundChooser::Inst();
    chooser.contentTrans->GetTransform().SetLocalPosition(
        {-static_cast<float>(i) * chooser.SlotWidth(), 0, 0});
    chooser.Layout(static_cast<float>(i) * chooser.SlotWidth());
  }
  void Show(int i) {
    play->SetActive(false);
    Centre(i);
    play->SetActive(true);
  }
  // How much illusion i gives the renderer to draw: its draw commands plus its vertices.
  std::size_t DrawWork(int i) {
    Show(i);
    world->StepFor(0.5);
    rt::DrawList list;
    rt::BuildDrawList(*world, list);
    return list.commands.size() + list.vertices.size();
  }
};

std::unique_ptr<App>& AppHolder() {
  static std::unique_ptr<App> app;
  return app;
}
App& TheApp() {
  if (!AppHolder()) AppHolder() = std::make_unique<App>();
  return *AppHolder();
}

void BM_PeakMemory(benchmark::State& state) {
  App& app = TheApp();
  app.display->Attach(*app.world);
  for (auto _ : state)
    for (int i = 0; i < app.Count(); ++i) {
      app.Show(i);
      app.world->StepFor(1);
    }
  app.world->SetPhaseHandler(rt::FramePhase::Render, nullptr);
  state.counters["illusions"] = app.Count();
  state.counters["peak_MB"] = PeakResidentMb();
}

void BM_Logic(benchmark::State& state) {
  App& app = TheApp();
  app.Show(static_cast<int>(state.range(0)));
  for (auto _ : state) app.world->Step(kFrame);
  if (!app.play->ActiveInHierarchy()) state.SkipWithError("the play screen closed during the run");
}

void BM_Open(benchmark::State& state) {
  App& app = TheApp();
  const int i = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    app.play->SetActive(false);
    app.world->Step(kFrame);  // the frame after a closing, where killed tweens are let go
    app.Centre(i);
    state.ResumeTiming();
    app.play->SetActive(true);
  }
}

int Busiest() {
  static const int busiest = [] {
    App& app = TheApp();
    int best = 0;
    std::size_t most = 0;
    for (int i = 0; i < app.Count(); ++i)
      if (const std::size_t work = app.DrawWork(i); work > most) most = work, best = i;
    return best;
  }();
  return busiest;
}

void BM_Render(benchmark::State& state) {
  App& app = TheApp();
  app.Show(Busiest());
  app.world->StepFor(0.5);
  rt::DrawList list;
  rt::BuildDrawList(*app.world, list);
  for (auto _ : state) {
    app.display->GetRenderer().Draw(list);
    SDL_RenderFlush(app.display->NativeRenderer());
  }
  state.counters["illusion"] = Busiest();
  state.counters["commands"] = static_cast<double>(list.commands.size());
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}

void BM_Bare(benchmark::State& state) {
  App& app = TheApp();
  app.Show(Busiest());
  app.world->StepFor(0.5);
  rt::DrawList list;
  rt::BuildDrawList(*app.world, list);
  app.display->GetRenderer().Draw(list);  // uploads textures and rasterises texts once
  const bench::BareSdlDraw bare(app.display->NativeRenderer(), list);
  for (auto _ : state) bare.Draw();
}

// Console output plus the figures against their goals.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        times_[run.run_name.function_name + "/" + run.run_name.args] = {run.GetAdjustedRealTime(),
                                                                        run.GetAdjustedCPUTime()};
      else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
        times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
  }
  void PrintSummary() const {
    // The slowest by CPU time: on a shared machine the wall time also counts the waits for a core.
    auto slowest = [&](const std::string& prefix) {
      std::pair<Times, std::string> worst{{0, 0}, ""};
      for (const auto& [name, t] : times_)
        if (name.rfind(prefix, 0) == 0 && t.cpu > worst.first.cpu) worst = {t, name};
      return worst;
    };
    const auto logic = slowest("BM_Logic/"), open = slowest("BM_Open/");
    const auto render = slowest("BM_Render"), bare = slowest("BM_Bare");
    printf("slowest logic frame %.1f us CPU, %.1f us wall (%s; goal < 50 us)\n", logic.first.cpu,
           logic.first.real, logic.second.c_str());
    printf("slowest opening %.1f us CPU, %.1f us wall (%s; goal < 4000 us)\n", open.first.cpu,
           open.first.real, open.second.c_str());
    if (bare.first.cpu > 0)
      printf(
          "busiest illusion at 1080 x 1920: render %.1f us CPU (%.1f wall), bare SDL %.1f us CPU (%.1f "
          "wall), "
          "render / bare = %.2f CPU, %.2f wall (goal <= 1.25)\n",
          render.first.cpu, render.first.real, bare.first.cpu, bare.first.real,
          render.first.cpu / bare.first.cpu, render.first.real / bare.first.real);
  }

 private:
  struct Times {
    double real, cpu;
  };
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rt::SdlPlatform::InstallDecoders();
  RegisterAppTypes();
  InstallAppHooks();
  const int count = TheApp().Count();
  benchmark::RegisterBenchmark("BM_PeakMemory", BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
  for (int i = 0; i < count; ++i) {
    benchmark::RegisterBenchmark("BM_Logic", BM_Logic)->Arg(i)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Open", BM_Open)->Arg(i)->Unit(benchmark::kMicrosecond);
  }
  // Five repetitions, compared by their medians: the machine is shared, single runs drift.
  benchmark::RegisterBenchmark("BM_Render", BM_Render)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_Bare", BM_Bare)
      ->Unit(benchmark::kMicrosecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  AppHolder().reset();
  benchmark::Shutdown();
  return 0;
}
