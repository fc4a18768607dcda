#include "platform/app/Program.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/ads_sdk/AdsProfile.h"
#include "platform/app/Launch.h"
#include "platform/app/ProgramHost.h"
#include "platform/app/RunLog.h"
#include "platform/app/RunLoop.h"
#include "platform/app/ScreenshotWriter.h"
#include "platform/app/Script.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/Soak.h"
#include "platform/app/Tour.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/Random.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/scene/SceneFiles.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/FolderLock.h"
#include "platform/store/SqliteStore.h"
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
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(assetDir / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

// SDL as the platform for the run: its decoders from the start, ended when the run is over, after
// the world and the display are gone.
struct PlatformSession {
  PlatformSession() { SdlPlatform::InstallDecoders(); }
  ~PlatformSession() { SdlPlatform::Quit(); }
};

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

int RunProgram(const ProgramOptions& options) {
  PlatformSession platform;
  RunLog log;
  FolderLock dataLock;  // outlives the store, closed with the services below
  InstalledServices services;

  // What can be checked before anything starts.
  if (!options.adsProfile.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(options.adsProfile, ec)) {
      PrintError("--ads: no such file: {}", options.adsProfile);
      return 2;
    }
    std::string error;
    auto profile = ads::LoadAdsProfile(options.adsProfile, error);
    if (!profile) {
      PrintError("--ads: {}", error);
      return 2;
    }
    ads::SetAdsProfile(*profile);
  }
  std::optional<Script> script;
  if (!options.script.empty()) {
    std::string error;
    script = Script::Load(options.script, error);
    if (!script) {
      PrintError("{}", error);
      return 2;
    }
  }
  if (!options.lang.empty() && !Device::SetLanguageOverride(options.lang)) {
    PrintError("--lang: unknown language \"{}\"", options.lang);
    return 2;
  }
  if (options.seed) Random::Seed(*options.seed);
  // A soak without --seed picks one, and names it when a check fails.
  const std::uint64_t soakSeed = options.seed.value_or(std::random_device{}());
  if (options.soakSeconds && !options.seed) Random::Seed(soakSeed);
  const fs::path assetDir = options.assetDir.empty() ? Assets::Dir() : fs::path(options.assetDir);
  if (!options.assetDir.empty()) {
    std::error_code ec;
    if (!fs::is_directory(assetDir, ec)) {
      PrintError("--assets: no such folder: {}", options.assetDir);
      return 2;
    }
    Assets::SetDir(assetDir);
  }

  // The store. Where the user's data folder cannot hold it the app carries on in memory, but a
  // --data-dir that cannot is a bad flag: the run would look fine and keep nothing.
  const fs::path dataDir = options.dataDir.empty() ? DefaultDataDirectory() : fs::path(options.dataDir);
  // A soak, and a headless tour, without --data-dir run on a fresh store in memory (below): the
  // user's folder is not even opened, so they run beside the app.
  const bool nothingToDo = !script && !options.seconds && !options.frames && !options.soakSeconds;
  const bool userStoreUnused =
      options.dataDir.empty() &&
      (options.soakSeconds || (nothingToDo && options.mode == ProgramOptions::Mode::Headless));
  if (!dataDir.empty() && !userStoreUnused) {
    dataLock = FolderLock::Acquire(dataDir);
    if (dataLock.GetState() == FolderLock::State::HeldByOther) {
      PrintError(
          "the app is already running with the data folder {}; close it, or name another folder with "
          "--data-dir",
          dataDir.string());
      return 2;
    }
  }
  if (userStoreUnused) {
    Store::Install(nullptr);
  } else if (dataDir.empty()) {
    Log::Warning("store: no data directory (no home folder is known); keeping values in memory for this run");
    Store::Install(nullptr);
  } else if (options.dataDir.empty()) {
    Store::Install(SqliteStore::Open(dataDir));
  } else {
    log.Hold();
    auto store = SqliteStore::Open(dataDir);
    const bool usable = store->IsPersistent() || store->IsReadOnly();  // a read-only one says so and runs
    auto held = log.Release(usable);
    if (!usable) {
      // "store: WHY; keeping values in memory for this run": only WHY holds here.
      std::string reason = RunLog::FirstError(held, "see the log");
      if (reason.starts_with("store: ")) reason.erase(0, 7);
      if (auto cut = reason.rfind("; keeping values in memory"); cut != std::string::npos) reason.erase(cut);
      PrintError("--data-dir: {}", reason);
      return 2;
    }
    Store::Install(std::move(store));
  }

  // The display: a window when asked and possible, else headless.
  bool headless = options.mode == ProgramOptions::Mode::Headless || options.soakSeconds;
  std::unique_ptr<SdlDisplay> display;
  std::string error;
  if (!headless) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string why;
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
      why = "DISPLAY and WAYLAND_DISPLAY are not set";
    } else {
      display = SdlDisplay::Open(
          {.mode = DisplayOptions::Mode::Window, .width = kDisplayWidth, .height = kDisplayHeight}, error);
      if (!display) why = error;
    }
    if (!display) {
      fmt::print(stderr, "illusions: no display ({}); running {}headless\n", why,
                 nothingToDo ? "the built-in tour " : "");
      headless = true;
    }
  }
  if (!display) {
    display = SdlDisplay::Open(
        {.mode = DisplayOptions::Mode::Headless, .width = kDisplayWidth, .height = kDisplayHeight}, error);
    if (!display) {
      PrintError("cannot open the headless display: {}", error);
      return 1;
    }
  }
  Launch::Set({.testMode = options.testMode,
               .adsProfile = options.adsProfile,
               .headless = headless,
               .showFps = options.showFps});

  // Audio.
  if (!headless) {
    Audio::OpenDeviceOrSilent(OpenMixerBackend);
    Device::SetUrlHandler(Device::SpawnXdgOpen);  // headless runs only record the addresses
    Device::SetScreenSleepBackend(
        [](ScreenSleep sleep) { SdlPlatform::AllowScreenSaver(sleep != ScreenSleep::Never); });
  }

  int exitCode = 0;
  {
    std::unique_ptr<ClockSource> clock;
    if (headless)
      clock = std::make_unique<ManualClock>();
    else
      clock = std::make_unique<SteadyClock>();
    World world(std::move(clock));
    Input::Install(world);
    display->Attach(world);

    SceneFiles files(world, assetDir);
    files.RegisterScenes();
    const std::string sceneName = options.scene.empty() ? "main" : options.scene;
    if (!world.HasScene(sceneName)) {
      PrintError("no scene \"{}\" in {} (there are: {})", sceneName, (assetDir / "scenes").string(),
                 AvailableScenes(assetDir));
      return 2;
    }

    // The built-in tour, when a headless run has nothing else to do.
    fs::path screenshotDir;
    const bool tour = headless && nothingToDo;
    if (tour) {
      script = Tour::For(assetDir, sceneName, error);
      if (!script) {
        PrintError("{}", error);
        return 2;
      }
      screenshotDir = Tour::ScreenshotFolder();
      // The tour expects a first start and must not change the user's coins and settings: unless
      // --data-dir names a store for it, it runs on a fresh one in memory (a window that could not
      // open brings a tour the store was opened for).
      if (options.dataDir.empty()) {
        Store::Install(nullptr);
        dataLock = {};
      }
    }

    log.Hold();
    const bool loaded = world.LoadScene(sceneName);
    auto held = log.Release(loaded);
    if (!loaded) {
      PrintError("cannot load scene \"{}\": {}", sceneName, RunLog::FirstError(held, "see the log"));
      return 2;
    }

    ScreenshotWriter screenshots(*display, log, screenshotDir);
    ProgramHost host(world, log, screenshots);
    if (options.soakSeconds)
      return RunSoak(world, host, log, sceneName, *options.soakSeconds, soakSeed, options.adsProfile);
    std::optional<ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), host);

    RunLimits limits{.frames = options.frames, .endsWithScript = !options.frames && !options.seconds};
    if (headless && options.seconds) limits.frames = HeadlessFramesFor(*options.seconds);
    if (!headless) limits.seconds = options.seconds;
    const std::string endedBy =
        RunFrames(world, headless ? nullptr : display.get(), host, runner ? &*runner : nullptr, limits);

    if (runner) {
      if (!endedBy.empty()) runner->EndedEarly(endedBy);
      if (runner->GetStatus() == ScriptRunner::Status::Failed) {
        PrintError("{}", runner->Failure());
        exitCode = 1;
      }
    }
    if (!options.screenshot.empty() && exitCode == 0) {
      std::string shotError;
      if (!screenshots.Write(options.screenshot, shotError)) {
        PrintError("--screenshot: {}", shotError);
        exitCode = 1;
      }
    }
    if (tour && runner && exitCode == 0) {
      std::vector<fs::path> shots;
      for (auto& shot : runner->Screenshots()) shots.push_back(screenshots.ForScript(shot));
      Tour::PrintScreenshots(shots);
    }
  }
  return exitCode;
}

}  // namespace rt
