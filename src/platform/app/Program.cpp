#include "platform/app/Program.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <tuple>
#include <vector>

#include "platform/app/ProgramPlatform.h"
#include "platform/app/RunDriver.h"
#include "platform/app/RunLog.h"
#include "platform/app/RunLoop.h"
#include "platform/app/ScreenshotWriter.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/Random.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/launch/Launch.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/FolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Store.h"
#include "platform/ui/Input.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr int kDisplayWidth = 540, kDisplayHeight = 960;

template <class... Args>
void PrintError(fmt::format_string<Args...> f, Args&&... args) {
  fmt::print(stderr, "illusions: {}\n", OneLine(fmt::format(f, std::forward<Args>(args)...)));
}

std::string AvailableScenes(const fs::path& assetDir) {
  const std::vector<std::string> names = Assets::JsonNames(assetDir / "scenes");
  return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

// Closes what the run installed process-wide, after the world and the display are gone.
struct InstalledServices {
  ~InstalledServices() {
    Device::SetScreenSleepBackend({});
    Device::SetUrlHandler({});
    Audio::Install(nullptr);
    Store::Install(nullptr);
  }
};

}  // namespace

// Members are destroyed in reverse: the driver before the world it drives, the world before the
// display and the services, the run's log last.
struct Program::State {
  ProgramOptions options;
  ProgramParts parts;
  RunLog log;
  FolderLock dataLock;  // outlives the store, closed with the services below
  InstalledServices services;
  fs::path assetDir;
  bool headless = false;
  bool nothingToDo = false;
  bool tour = false;
  std::string sceneName;
  std::unique_ptr<Display> display;
  std::unique_ptr<World> world;
  std::unique_ptr<SceneFiles> files;
  std::unique_ptr<ScreenshotWriter> screenshots;
  std::unique_ptr<RunDriver> driver;
  std::unique_ptr<RunLoop> loop;
};

Program::Program(ProgramOptions options, ProgramParts parts) : state_(std::make_unique<State>()) {
  assert(parts.platform && "Program: a platform is required");
  state_->options = std::move(options);
  state_->parts = std::move(parts);
  const ProgramOptions& o = state_->options;
  state_->nothingToDo = o.script.empty() && !o.seconds && !o.frames && !o.soakSeconds && !o.exportLoop;
  state_->sceneName = o.scene.empty() ? "main" : o.scene;
  // A soak, an export and the tour are headless by nature; the tour runs when asked for, or when a
  // headless run has nothing else to do.
  state_->headless = o.mode == ProgramOptions::Mode::Headless || o.soakSeconds || o.exportLoop || o.tour;
  state_->tour = o.tour || (state_->headless && state_->nothingToDo);
}

Program::~Program() = default;

fs::path Program::DataDir() const {
  return state_->options.dataDir.empty() ? state_->parts.platform->DefaultDataDir()
                                         : fs::path(state_->options.dataDir);
}

std::optional<int> Program::Prepare() {
  State& s = *state_;
  const ProgramOptions& o = s.options;
  s.assetDir = o.assetDir.empty() ? Assets::Dir() : fs::path(o.assetDir);
  if (!o.assetDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(s.assetDir, ec)) {
      PrintError("--assets: no such folder: {}", o.assetDir);
      return 2;
    }
    Assets::SetDir(s.assetDir);
  }

  // The ad networks, in this one step: what the app's ads reach from here on.
  std::string error;
  if (s.parts.installAds) {
    if (!s.parts.installAds(o.adsProfile, s.assetDir, error)) {
      PrintError("--ads: {}", error);
      return 2;
    }
  } else if (!o.adsProfile.empty()) {
    PrintError("--ads: this build has no simulated ad networks");
    return 2;
  }

  if (!o.lang.empty()) {
    // The languages are English, the texts' own, and those with a table: adding one is its file.
    std::vector<std::string> codes = Assets::JsonNames(s.assetDir / "texts");
    if (std::find(codes.begin(), codes.end(), "en") == codes.end()) codes.insert(codes.begin(), "en");
    if (std::find(codes.begin(), codes.end(), o.lang) == codes.end()) {
      PrintError("--lang: no texts for \"{}\" (there are: {})", o.lang, fmt::join(codes, ", "));
      return 2;
    }
    if (!Device::SetLanguageOverride(o.lang)) {
      PrintError("--lang: unknown language \"{}\"", o.lang);
      return 2;
    }
  } else if (const std::string system = s.parts.platform->SystemLanguage(); !system.empty()) {
    Device::SetLanguageOverride(system);
  }
  if (o.seed) Random::Seed(*o.seed);

  if (!s.parts.harness) {
    const char* needed = !o.script.empty() ? "--script" : o.soakSeconds ? "--soak" : nullptr;
    if (needed) {
      PrintError("{}: this build has no test harness", needed);
      return 2;
    }
  } else if (!s.parts.harness->Prepare(o, error)) {
    PrintError("{}", error);
    return 2;
  }
  return std::nullopt;
}

std::optional<int> Program::OpenStore() {
  // Where the user's data folder cannot hold the store the app carries on in memory, but a
  // --data-dir that cannot is a bad flag: the run would look fine and keep nothing.
  State& s = *state_;
  ProgramPlatform& platform = *s.parts.platform;
  // A headless run (a script, the tour, a soak, a timed run) is not the user playing: without
  // --data-dir it keeps a fresh store in memory, so nothing it does is ever stored as the user's.
  if (s.headless && s.options.dataDir.empty()) {
    Store::Install(nullptr);
    return std::nullopt;
  }
  const fs::path dataDir =
      s.options.dataDir.empty() ? platform.DefaultDataDir() : fs::path(s.options.dataDir);
  // One app per data folder: a second one would serve reads from its own copy of the store and
  // overwrite the other's coins.
  if (!dataDir.empty()) {
    s.dataLock = FolderLock::Acquire(dataDir);
    if (s.dataLock.GetState() == FolderLock::State::HeldByOther) {
      PrintError(
          "the app is already running with the data folder {}; close it, or name another folder with "
          "--data-dir",
          dataDir.string());
      return 2;
    }
  }
  bool persistent = false;
  if (dataDir.empty()) {
    Log::Warning("store: no data directory (no home folder is known); keeping values in memory for this run");
    Store::Install(nullptr);
  } else if (s.options.dataDir.empty()) {
    Store::Install(platform.OpenStore(dataDir, persistent));
  } else {
    s.log.Hold();
    auto store = platform.OpenStore(dataDir, persistent);
    auto held = s.log.Release(persistent);
    if (!persistent) {
      // "store: WHY; keeping values in memory for this run": only WHY holds here.
      std::string reason = RunLog::FirstError(held, "see the log");
      if (reason.starts_with("store: ")) reason.erase(0, 7);
      if (auto cut = reason.rfind("; keeping values in memory"); cut != std::string::npos) reason.erase(cut);
      PrintError("--data-dir: {}", reason);
      return 2;
    }
    Store::Install(std::move(store));
  }
  return std::nullopt;
}

std::optional<int> Program::OpenPlatform() {
  // A window unless headless. Without a window system the program does not guess what was meant:
  // it says what to do, before the store is touched.
  State& s = *state_;
  const ProgramOptions& o = s.options;
  ProgramPlatform& platform = *s.parts.platform;
  const int width = o.exportLoop ? o.exportLoop->width : kDisplayWidth;
  const int height = o.exportLoop ? o.exportLoop->height : kDisplayHeight;
  std::string error;
  if (s.tour && s.parts.harness && !o.dataDir.empty()) {
    PrintError(
        "--data-dir: the built-in tour runs on a fresh store of its own (to run it on DIR, give "
        "it as --script {})",
        (s.assetDir / "tours" / (s.sceneName + ".txt")).string());
    return 2;
  }
  if (!s.headless) {
    DisplayRequest window{.window = true, .fullscreen = o.fullscreen, .dataDir = DataDir()};
    if (o.window) std::tie(window.width, window.height) = *o.window;
    s.display = platform.OpenDisplay(window, error);
    if (!s.display) {
      PrintError("no display ({}); add --headless to run without a window", error);
      return 2;
    }
  } else {
    s.display = platform.OpenDisplay({.width = width, .height = height}, error);
    if (!s.display) {
      PrintError("cannot open the headless display: {}", error);
      return 1;
    }
  }
  Launch::Set({.testMode = o.testMode, .headless = s.headless, .showFps = o.showFps});
  if (!s.headless) platform.StartDeviceServices();  // headless runs only record addresses and sleep
  return std::nullopt;
}

std::optional<int> Program::LoadScene() {
  State& s = *state_;
  const ProgramOptions& o = s.options;
  std::unique_ptr<ClockSource> clock;
  if (s.headless)
    clock = std::make_unique<ManualClock>();
  else
    clock = std::make_unique<SteadyClock>();
  s.world = std::make_unique<World>(std::move(clock));
  World& world = *s.world;
  Input::Install(world);
  s.display->Attach(world);

  s.files = std::make_unique<SceneFiles>(world, s.assetDir);
  s.files->RegisterScenes();
  if (!world.HasScene(s.sceneName)) {
    PrintError("no scene \"{}\" in {} (there are: {})", s.sceneName, (s.assetDir / "scenes").string(),
               AvailableScenes(s.assetDir));
    return 2;
  }

  // The built-in tour, when asked for.
  if (s.tour) {
    if (!s.parts.harness) {
      PrintError("a headless run of this build needs --seconds or --frames (it has no built-in tour)");
      return 2;
    }
    std::string error;
    if (!s.parts.harness->PrepareTour(s.assetDir, s.sceneName, error)) {
      PrintError("{}", error);
      return 2;
    }
  }
  // An export neither reads nor changes the user's store.
  if (o.exportLoop) {
    if (!s.parts.makeExportDriver) {
      PrintError("--export: this build cannot export");
      return 2;
    }
    Store::Install(nullptr);
  }

  s.log.Hold();
  const bool loaded = world.LoadScene(s.sceneName);
  auto held = s.log.Release(loaded);
  if (!loaded) {
    PrintError("cannot load scene \"{}\": {}", s.sceneName, RunLog::FirstError(held, "see the log"));
    return 2;
  }

  s.screenshots = std::make_unique<ScreenshotWriter>(*s.display, s.log);
  const DriverContext context{.world = world, .display = *s.display, .log = s.log, .scene = s.sceneName};
  if (o.exportLoop) {
    s.driver = s.parts.makeExportDriver(context, o);
    if (!s.driver) return 2;  // the maker said why
  } else if (s.parts.harness) {
    s.driver = s.parts.harness->Start(context);
  }
  RunLimits limits{.frames = o.frames};
  if (s.headless && o.seconds && !o.exportLoop) limits.frames = HeadlessFramesFor(*o.seconds);
  if (!s.headless) limits.seconds = o.seconds;
  s.loop = std::make_unique<RunLoop>(world, s.headless ? nullptr : s.display.get(), s.driver.get(), limits);
  return std::nullopt;
}

bool Program::Frame() { return state_->loop && state_->loop->Step(); }

int Program::Finish() {
  State& s = *state_;
  int exitCode = 0;
  if (!s.headless && s.display) s.parts.platform->WindowClosing(*s.display);
  if (s.driver) exitCode = s.driver->Finish(s.loop ? s.loop->EndedBy() : "");
  if (!s.options.screenshot.empty() && exitCode == 0 && s.screenshots) {
    std::string error;
    if (!s.screenshots->Write(s.options.screenshot, error)) {
      PrintError("--screenshot: {}", error);
      exitCode = 1;
    }
  }
  if (s.driver && exitCode == 0) s.driver->Report();
  return exitCode;
}

int Program::Run() {
  for (auto step : {&Program::Prepare, &Program::OpenPlatform, &Program::OpenStore, &Program::LoadScene})
    if (const std::optional<int> exitCode = (this->*step)()) return *exitCode;
  state_->loop->Run();
  return Finish();
}

int RunProgram(const ProgramOptions& options, ProgramParts parts) {
  return Program(options, std::move(parts)).Run();
}

}  // namespace rt
