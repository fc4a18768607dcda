#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/audio/AudioBackend.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/image/PngFiles.h"
#include "platform/store/SnapshotStore.h"
#include "platform/truetype/TrueTypeFonts.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebDisplay.h"
#include "platform/web/WebPage.h"

namespace rt {

namespace {

constexpr const char* kAssets = "/assets";  // where the packed assets are mounted

// The page's localStorage as the store's slots.
class LocalStorageSlots final : public TextSlots {
 public:
  std::optional<std::string> Read(const std::string& name) override {
    char* text = web_storage_read(name.c_str());
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
  }
  bool Write(const std::string& name, const std::string& text, std::string& error) override {
    char reason[256] = {};
    if (web_storage_write(name.c_str(), text.c_str(), reason, sizeof reason)) return true;
    error = reason;
    return false;
  }
  std::string Describe() const override {
    char where[256] = {};
    web_storage_describe(where, sizeof where);
    return where;
  }
};

// A script's frames are the fixed 1/60 s steps of headless runs: as many as fit in this much of
// each animation frame, so a tour takes less than its own time.
constexpr double kFixedStepBudgetMs = 12;

struct PageRun {
  std::unique_ptr<Program> program;
  bool fixedStep;
};

void Frame(void* arg) {
  auto* run = static_cast<PageRun*>(arg);
  const double start = emscripten_get_now();
  do {
    if (!run->program->Frame()) {
      emscripten_cancel_main_loop();
      const int code = run->program->Finish();
      delete run;  // the world, the display and the services go, as at the end of a desktop run
      web_exited(code);
      return;
    }
  } while (run->fixedStep && emscripten_get_now() - start < kFixedStepBudgetMs);
}

}  // namespace

WebPlatform::WebPlatform() {
  Sprites::InstallDecoder(PngFiles::Decode);
  Fonts::InstallEngine(TrueTypeFonts::Engine());
}

// A window is the page's canvas, sized by the page: the size asked for and full screen are the
// browser's to decide.
std::unique_ptr<Display> WebPlatform::OpenDisplay(const DisplayRequest& request, std::string& error) {
  return WebDisplay::Open(request.window, request.width, request.height, error);
}

std::filesystem::path WebPlatform::DefaultDataDir() { return "illusions"; }

std::unique_ptr<KeyValueStore> WebPlatform::OpenStore(const std::filesystem::path& dir, bool& persistent) {
  auto store = SnapshotStore::Open(std::make_shared<LocalStorageSlots>(), dir.string());
  persistent = store->IsPersistent();
  return store;
}

void WebPlatform::StartDeviceServices() {
  Audio::OpenDeviceOrSilent(OpenWebAudioBackend);
  Device::SetUrlHandler([](const std::string& url) {
    web_open_url(url.c_str());
    return true;
  });
  Device::SetScreenSleepBackend([](ScreenSleep sleep) { web_set_wake_lock(sleep == ScreenSleep::Never); });
}

std::string WebPlatform::SystemLanguage() {
  char language[64] = {};
  web_language(language, sizeof language);
  return Device::LanguageCodeOfLocale(language);
}

void WebPlatform::PostToEventLoop(std::function<void()> task) {
  auto* held = new std::function<void()>(std::move(task));
  emscripten_async_call(
      [](void* arg) {
        std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(arg));
        (*run)();
      },
      held, 0);
}

int WebPlatform::RunInPage(ProgramOptions options, ProgramParts parts) {
  if (!options.script.empty()) options.mode = ProgramOptions::Mode::Headless;
  if (options.assetDir.empty()) options.assetDir = kAssets;
  const bool fixedStep = options.mode == ProgramOptions::Mode::Headless || options.soakSeconds;
  auto run = std::make_unique<PageRun>(
      PageRun{std::make_unique<Program>(std::move(options), std::move(parts)), fixedStep});
  for (auto step : {&Program::Prepare, &Program::OpenStore, &Program::OpenPlatform, &Program::LoadScene})
    if (const std::optional<int> exitCode = (run->program.get()->*step)()) {
      web_exited(*exitCode);
      return *exitCode;
    }
  emscripten_set_main_loop_arg(Frame, run.release(), 0, false);  // on requestAnimationFrame
  return 0;
}

void WebPlatform::ReportExit(int code) { web_exited(code); }

}  // namespace rt
