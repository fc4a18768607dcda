#include "platform/app/Program.h"

#include <SDL.h>
#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/app/Launch.h"
#include "platform/app/Script.h"
#include "platform/app/ScriptRunner.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/Random.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/render/Display.h"
#include "platform/scene/SceneFiles.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

constexpr int kDisplayWidth = 540, kDisplayHeight = 960;

template <class... Args>
void PrintError(fmt::format_string<Args...> f, Args&&... args) {
  fmt::print(stderr, "illusions: {}\n", fmt::format(f, std::forward<Args>(args)...));
}

// The log of the run: printed to stderr as the default sink does, and kept so scripts can expect
// lines. While held, lines are kept back instead of printed (to fold a failing load into one line).
class RunLog {
 public:
  RunLog() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { Write(level, text); });
  }
  ~RunLog() { Log::SetSink(std::move(previous_)); }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  bool Has(const std::string& fragment) {
    std::lock_guard lock(mutex_);
    for (auto& line : lines_)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // Ends holding; returns the held lines and prints them unless `print` is false.
  std::vector<std::pair<LogLevel, std::string>> Release(bool print) {
    std::lock_guard lock(mutex_);
    holding_ = false;
    if (print)
      for (auto& [level, text] : held_) Print(level, text);
    return std::exchange(held_, {});
  }
  static void Print(LogLevel level, std::string_view text) {
    fmt::print(stderr, "[{}] {}\n", LogLevelName(level), text);
  }

 private:
  void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);  // the log may be written from other threads
    lines_.emplace_back(text);
    if (holding_)
      held_.emplace_back(level, std::string(text));
    else
      Print(level, text);
  }
  Log::Sink previous_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
  bool holding_ = false;
  std::vector<std::pair<LogLevel, std::string>> held_;
};

// Canvas points of scripts (1080 x 1920, origin top-left) to screen pixels (origin lower-left).
glm::vec2 CanvasToScreen(glm::vec2 c) {
  const RectF vp = Screen::Viewport();
  const glm::vec2 ref = Canvas::kReferenceResolution;
  return {vp.x + c.x / ref.x * vp.width, vp.y + (ref.y - c.y) / ref.y * vp.height};
}
glm::vec2 ScreenToCanvas(glm::vec2 s) {
  const RectF vp = Screen::Viewport();
  const glm::vec2 ref = Canvas::kReferenceResolution;
  return {(s.x - vp.x) / vp.width * ref.x, ref.y - (s.y - vp.y) / vp.height * ref.y};
}

template <class F>
void ForEachLiveObject(World& world, F&& f) {
  auto walk = [&](auto& self, SceneObject& o) -> void {
    f(o);
    for (std::size_t i = 0; i < o.Children().size(); ++i) self(self, *o.Children()[i]);
  };
  std::vector<Scene*> scenes = world.LoadedScenes();
  scenes.push_back(&world.PersistentScene());
  for (Scene* scene : scenes)
    for (std::size_t i = 0; i < scene->Roots().size(); ++i) walk(walk, *scene->Roots()[i]);
}

// The first active object of that name, else the first inactive one, else nullptr.
SceneObject* FindByName(World& world, const std::string& name) {
  SceneObject* active = nullptr;
  SceneObject* any = nullptr;
  ForEachLiveObject(world, [&](SceneObject& o) {
    if (o.Name() != name || o.IsDestroyPending()) return;
    if (!any) any = &o;
    if (!active && o.ActiveInHierarchy()) active = &o;
  });
  return active ? active : any;
}

std::string NoObject(const std::string& name) { return fmt::format("no object named \"{}\"", name); }

bool ParsesAs(const std::string& text, auto& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

class ProgramHost final : public ScriptHost {
 public:
  ProgramHost(World& world, Display& display, RunLog& log, fs::path screenshotDir)
      : world_(world), display_(display), log_(log), screenshotDir_(std::move(screenshotDir)) {}

  void PointerDown(glm::vec2 p) override { Input::PointerDown(CanvasToScreen(p)); }
  void PointerMove(glm::vec2 p) override { Input::PointerMove(CanvasToScreen(p)); }
  void PointerUp(glm::vec2 p) override { Input::PointerUp(CanvasToScreen(p)); }
  void PressBack() override {
    Input::KeyDown(Key::Back);
    backHeld_ = true;
  }
  // The Back key goes up in the frame after the one it went down in.
  void BeforeFrame() {
    if (backHeld_) Input::KeyUp(Key::Back);
    backHeld_ = false;
  }
  void SetFocus(bool hasFocus) override { world_.SetFocus(hasFocus); }

  // A script's screenshot: a relative file goes to the tour folder when there is one.
  bool Screenshot(const std::string& file, std::string& error) override { return Save(Resolve(file), error); }
  // Writes a PNG of the current frame at `path` as given (relative to the working folder).
  // A failure is one line: the display's error line becomes the reason in `error`.
  bool Save(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    log_.Hold();
    const bool saved = display_.SaveScreenshot(path.string());
    auto held = log_.Release(saved);
    if (saved) return true;
    std::string reason;
    for (auto& [level, text] : held) {
      if (level == LogLevel::Error && reason.empty())
        reason = text;
      else
        RunLog::Print(level, text);
    }
    // "screenshot FILE: what failed": the file is named already.
    if (const std::string prefix = fmt::format("screenshot {}: ", path.string()); reason.starts_with(prefix))
      reason.erase(0, prefix.size());
    error = fmt::format("cannot write {}{}{}", path.string(), reason.empty() ? "" : ": ", reason);
    return false;
  }
  fs::path Resolve(const std::string& file) const {
    fs::path p(file);
    return p.is_absolute() || screenshotDir_.empty() ? p : screenshotDir_ / p;
  }

  std::optional<glm::vec2> ObjectCentre(const std::string& name, std::string& error) override {
    SceneObject* o = FindByName(world_, name);
    if (!o) {
      error = NoObject(name);
      return std::nullopt;
    }
    if (!o->ActiveInHierarchy()) {
      error = fmt::format("\"{}\" is not active", name);
      return std::nullopt;
    }
    Camera* camera = Camera::Main();
    if (!camera) {
      error = fmt::format("no active camera shows \"{}\"", name);
      return std::nullopt;
    }
    glm::vec3 centre = o->GetTransform().Position();
    if (auto* rect = o->GetComponent<UiRect>()) {
      auto corners = rect->WorldCorners();
      centre = (corners[0] + corners[2]) * 0.5f;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(centre);
    return ScreenToCanvas({screen.x, screen.y});
  }

  std::optional<bool> IsObjectActive(const std::string& name, std::string& error) override {
    SceneObject* o = FindByName(world_, name);
    if (!o) {
      error = NoObject(name);
      return std::nullopt;
    }
    return o->ActiveInHierarchy();
  }

  std::optional<std::string> TextOf(const std::string& name, std::string& error) override {
    Text* found = nullptr;
    bool named = false;
    ForEachLiveObject(world_, [&](SceneObject& o) {
      if (o.Name() != name || o.IsDestroyPending()) return;
      named = true;
      auto* text = o.GetComponent<Text>();
      if (text && (!found || (o.ActiveInHierarchy() && !found->Owner().ActiveInHierarchy()))) found = text;
    });
    if (!found) {
      error = named ? fmt::format("\"{}\" has no Text", name) : NoObject(name);
      return std::nullopt;
    }
    return found->GetText();
  }

  std::optional<bool> StoreEquals(const std::string& key, const std::string& expected,
                                  std::string& actual) override {
    KeyValueStore& store = Store::Current();
    if (!store.HasKey(key)) return std::nullopt;
    if (int i = store.GetInt(key, 0); i == store.GetInt(key, 1)) {
      actual = std::to_string(i);
      int want = 0;
      return ParsesAs(expected, want) && want == i;
    }
    const float f0 = store.GetFloat(key, 0), f1 = store.GetFloat(key, 1);
    if (f0 == f1 || (std::isnan(f0) && std::isnan(f1))) {
      actual = fmt::format("{}", f0);
      float want = 0;
      if (!ParsesAs(expected, want)) return false;
      return want == f0 || (std::isnan(want) && std::isnan(f0));
    }
    const std::string s = store.GetString(key, "");
    actual = fmt::format("\"{}\"", s);
    return s == expected;
  }

  bool LogHas(const std::string& fragment) override { return log_.Has(fragment); }

 private:
  World& world_;
  Display& display_;
  RunLog& log_;
  fs::path screenshotDir_;
  bool backHeld_ = false;
};

// Platform events of the window to the run time: pointer, Back key, focus, quitting.
void PumpEvents(Display& display, World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    display.HandleEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        world.Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::PointerDown(display.WindowToScreen({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK)
          Input::PointerMove(display.WindowToScreen({float(e.motion.x), float(e.motion.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::PointerUp(display.WindowToScreen({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          if (e.type == SDL_KEYDOWN)
            Input::KeyDown(Key::Back);
          else
            Input::KeyUp(Key::Back);
        }
        break;
      default:
        break;
    }
  }
}

// The built-in tour of a scene: its tour file, or a short look at it.
std::optional<Script> TourFor(const fs::path& assetDir, const std::string& scene, std::string& error) {
  const fs::path file = assetDir / "tours" / (scene + ".txt");
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) return Script::Load(file.string(), error);
  return Script::Parse(fmt::format("wait 1\nscreenshot {}.png\n", scene), "(built-in tour)", error);
}

std::string AvailableScenes(const fs::path& assetDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(assetDir / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

struct SdlSession {
  ~SdlSession() { SDL_Quit(); }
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

int64_t HeadlessFramesFor(double seconds) {
  const double frames = std::ceil(seconds / kHeadlessFrameSeconds - 1e-6);
  if (!(frames < 0x1p63)) return std::numeric_limits<int64_t>::max();  // also NaN: no limit to speak of
  return std::max<int64_t>(1, int64_t(frames));
}

int RunProgram(const ProgramOptions& options) {
  SdlSession sdl;
  RunLog log;
  InstalledServices services;

  // What can be checked before anything starts.
  if (!options.adsProfile.empty()) {
    std::error_code ec;
    if (!fs::is_regular_file(options.adsProfile, ec)) {
      PrintError("--ads: no such file: {}", options.adsProfile);
      return 2;
    }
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
  if (dataDir.empty()) {
    Log::Warning("store: no data directory (no home folder is known); keeping values in memory for this run");
    Store::Install(nullptr);
  } else if (options.dataDir.empty()) {
    Store::Install(SqliteStore::Open(dataDir));
  } else {
    log.Hold();
    auto store = SqliteStore::Open(dataDir);
    auto held = log.Release(store->IsPersistent());
    if (!store->IsPersistent()) {
      std::string reason = "see the log";
      for (auto& [level, text] : held)
        if (level == LogLevel::Error) {
          // "store: WHY; keeping values in memory for this run": only WHY holds here.
          reason = text.starts_with("store: ") ? text.substr(7) : text;
          if (auto cut = reason.rfind("; keeping values in memory"); cut != std::string::npos)
            reason.erase(cut);
          break;
        }
      PrintError("--data-dir: {}", reason);
      return 2;
    }
    Store::Install(std::move(store));
  }

  // The display: a window when asked and possible, else headless.
  const bool nothingToDo = !script && !options.seconds && !options.frames;
  bool headless = options.mode == ProgramOptions::Mode::Headless;
  std::unique_ptr<Display> display;
  std::string error;
  if (!headless) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string why;
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
      why = "DISPLAY and WAYLAND_DISPLAY are not set";
    } else {
      display = Display::Open(
          {.mode = DisplayOptions::Mode::Window, .width = kDisplayWidth, .height = kDisplayHeight}, error);
      if (!display) why = error;
      // When no window system answers, SDL falls back to a driver that draws nowhere: an invisible
      // window that would run until killed.
      const std::string driver = display && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      if (driver == "offscreen" || driver == "dummy") {
        why = fmt::format("no window system answers; SDL found only its {} driver", driver);
        display.reset();
      }
    }
    if (!display) {
      fmt::print(stderr, "illusions: no display ({}); running {}headless\n", why,
                 nothingToDo ? "the built-in tour " : "");
      headless = true;
    }
  }
  if (!display) {
    // SDL turns SIGINT and SIGTERM into a quit event, which only a window's event loop reads:
    // headless, the signals keep their default action, so Ctrl-C or a timeout ends the run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    display = Display::Open(
        {.mode = DisplayOptions::Mode::Headless, .width = kDisplayWidth, .height = kDisplayHeight}, error);
    if (!display) {
      PrintError("cannot open the headless display: {}", error);
      return 1;
    }
  }
  Launch::Set({.testMode = options.testMode, .adsProfile = options.adsProfile, .headless = headless});

  // Audio.
  if (!headless) {
    Audio::OpenDeviceOrSilent();
    Device::SetUrlHandler(Device::SpawnXdgOpen);  // headless runs only record the addresses
    Device::SetScreenSleepBackend([](ScreenSleep sleep) {
      if (sleep == ScreenSleep::Never)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    });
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
    const std::string sceneName = !options.scene.empty()   ? options.scene
                                  : world.HasScene("main") ? "main"
                                                           : "demo";
    if (!world.HasScene(sceneName)) {
      PrintError("no scene \"{}\" in {} (there are: {})", sceneName, (assetDir / "scenes").string(),
                 AvailableScenes(assetDir));
      return 2;
    }

    // The built-in tour, when a headless run has nothing else to do.
    fs::path screenshotDir;
    const bool tour = headless && nothingToDo;
    if (tour) {
      script = TourFor(assetDir, sceneName, error);
      if (!script) {
        PrintError("{}", error);
        return 2;
      }
      screenshotDir = fs::temp_directory_path() / "illusions-tour";
      // The tour expects a first start and must not change the user's coins and settings: unless
      // --data-dir names a store for it, it runs on a fresh one in memory.
      if (options.dataDir.empty()) Store::Install(nullptr);
    }

    log.Hold();
    const bool loaded = world.LoadScene(sceneName);
    auto held = log.Release(loaded);
    if (!loaded) {
      std::string reason = "see the log";
      for (auto& [level, text] : held)
        if (level == LogLevel::Error) {
          reason = text;
          break;
        }
      PrintError("cannot load scene \"{}\": {}", sceneName, reason);
      return 2;
    }

    ProgramHost host(world, *display, log, screenshotDir);
    std::optional<ScriptRunner> runner;
    if (script) runner.emplace(std::move(*script), host);

    std::optional<int64_t> frameLimit = options.frames;
    if (headless && options.seconds) frameLimit = HeadlessFramesFor(*options.seconds);
    const double timeLimit = !headless && options.seconds ? *options.seconds : -1;  // < 0: none
    const bool runsUntilLimit = options.frames || options.seconds;

    int64_t frames = 0;
    std::string endedBy;
    while (true) {
      if (!headless) PumpEvents(*display, world);
      host.BeforeFrame();
      if (runner) {
        const auto status = runner->BeforeFrame(world.Time().realTime);
        if (status == ScriptRunner::Status::Failed) break;
        if (status == ScriptRunner::Status::Done && !runsUntilLimit) break;
      }
      if (world.QuitRequested()) {
        endedBy = "the app quit";
        break;
      }
      const auto frameStart = std::chrono::steady_clock::now();
      if (headless)
        world.Step(kHeadlessFrameSeconds);
      else
        world.RunFrame();
      ++frames;
      if (world.QuitRequested()) {
        endedBy = "the app quit";
        break;
      }
      if (frameLimit && frames >= *frameLimit) {
        endedBy = "the frame limit was reached";
        break;
      }
      if (timeLimit >= 0 && world.Time().realTime >= timeLimit) {
        endedBy = "the time limit was reached";
        break;
      }
      if (!headless) {
        // Without vsync the loop would spin: keep to about 60 frames a second.
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        const auto budget = std::chrono::microseconds(16'000);
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
      }
    }

    if (runner) {
      if (!endedBy.empty()) runner->EndedEarly(endedBy);
      if (runner->GetStatus() == ScriptRunner::Status::Failed) {
        PrintError("{}", runner->Failure());
        exitCode = 1;
      }
    }
    if (!options.screenshot.empty() && exitCode == 0) {
      std::string shotError;
      if (!host.Save(options.screenshot, shotError)) {
        PrintError("--screenshot: {}", shotError);
        exitCode = 1;
      }
    }
    if (tour && runner && exitCode == 0) {
      std::vector<std::string> shots;
      for (auto& shot : runner->Screenshots()) shots.push_back(host.Resolve(shot).string());
      fmt::print("illusions: tour screenshots: {}\n",
                 shots.empty() ? "none" : fmt::format("{}", fmt::join(shots, " ")));
    }
  }
  return exitCode;
}

}  // namespace rt
