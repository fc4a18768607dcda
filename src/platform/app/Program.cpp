#include "platform/app/Program.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cassert>
#include <filesystem>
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
}

Program::~Program() = default;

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
  const fs::path dataDir =
      s.options.dataDir.empty() ? platform.DefaultDataDir() : fs::path(s.options.dataDir);
  // One app per data folder: a second one would serve reads from its own copy of the store and
  // overwrite the other's coins. A soak, and a headless tour, without --data-dir run on a fresh
  // store in memory (below): the user's folder is not even opened, so they run beside the app.
  const bool userStoreUnused =
      s.options.dataDir.empty() && (s.options.soakSeconds || s.options.exportLoop ||
                                    (s.nothingToDo && s.options.mode == ProgramOptions::Mode::Headless));
  if (!dataDir.empty() && !userStoreUnused) {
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
  if (userStoreUnused) {
    Store::Install(nullptr);
  } else if (dataDir.empty()) {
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
  // A window when asked and possible, else headless.
  State& s = *state_;
  const ProgramOptions& o = s.options;
  ProgramPlatform& platform = *s.parts.platform;
  s.headless = o.mode == ProgramOptions::Mode::Headless || o.soakSeconds || o.exportLoop;
  const int width = o.exportLoop ? o.exportLoop->width : kDisplayWidth;
  const int height = o.exportLoop ? o.exportLoop->height : kDisplayHeight;
  std::string error;
  if (!s.headless) {
    s.display = platform.OpenDisplay(true, kDisplayWidth, kDisplayHeight, error);
    if (!s.display) {
      fmt::print(stderr, "illusions: no display ({}); running {}headless\n", error,
                 s.nothingToDo && s.parts.harness ? "the built-in tour " : "");
      s.headless = true;
    }
  }
  if (!s.display) {
    s.display = platform.OpenDisplay(false, width, height, error);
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

  // The built-in tour, when a headless run has nothing else to do.
  const bool tour = s.headless && s.nothingToDo;
  if (tour) {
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
  // The tour expects a first start and a soak must not change the user's coins and settings: unless
  // --data-dir names a store for them, they run on a fresh one in memory.
  // (A window that could not open brings a tour the user's store was opened for.)
  if ((tour || o.soakSeconds) && o.dataDir.empty()) {
    Store::Install(nullptr);
    s.dataLock = {};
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
  for (auto step : {&Program::Prepare, &Program::OpenStore, &Program::OpenPlatform, &Program::LoadScene})
    if (const std::optional<int> exitCode = (this->*step)()) return *exitCode;
  state_->loop->Run();
  return Finish();
}

int RunProgram(const ProgramOptions& options, ProgramParts parts) {
  return Program(options, std::move(parts)).Run();
}

}  // namespace rt
