/*
 * Opens an SDL display, windowed or headless, carries the window's size from one run to the next,
 * opens the SQLite store, and hooks the desktop's audio, URL, loop-export and screen-sleep
 * functions into the shared services. OpenDisplay keeps the data folder of a window run, and
 * WindowClosing writes the size there for a later OpenDisplay to load.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <cstdlib>

#include "platform/app/WindowSize.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Assets.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/SaveLoop.h"
#include "platform/device/ScreenSleep.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqliteStore.h"

namespace rt {

namespace fs = std::filesystem;

DesktopPlatform::DesktopPlatform() { SdlPlatform::InstallDecoders(); }

DesktopPlatform::~DesktopPlatform() { SdlPlatform::Quit(); }

namespace {

// The 64-pixel icon of the hicolor theme: installed beside the assets' folder (share/icons), or in
// the source tree's desktop/ folder.
std::string WindowIcon() {
  const fs::path name = fs::path("hicolor") / "64x64" / "apps" / (std::string(ILLUSIONS_APP_ID) + ".png");
  for (const fs::path& icons : {Assets::Dir() / ".." / "icons", Assets::Dir() / ".." / "desktop" / "icons"}) {
    // With an error code passed in, a missing or unreadable folder counts as no icon instead of
    // throwing.
    std::error_code ec;
    if (fs::is_regular_file(icons / name, ec)) return (icons / name).string();
  }
  return {};
}

}  // namespace

std::unique_ptr<Display> DesktopPlatform::OpenDisplay(const DisplayRequest& request, std::string& error) {
  if (!request.window)
    return SdlDisplay::Open(
        {.mode = DisplayOptions::Mode::Headless, .width = request.width, .height = request.height}, error);
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // One non-empty variable is enough, and a variable set to an empty string counts as unset.
  // Headless requests have returned by now, so they need neither.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    error = "DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  // The size asked for, else the one the last window run left, else one that fits the screen (0 x 0).
  glm::ivec2 size{request.width, request.height};
  // One bad dimension discards both: 800 x 0 takes the saved size, not a width of 800.
  if (size.x <= 0 || size.y <= 0) size = WindowSize::Load(request.dataDir).value_or(glm::ivec2(0, 0));
  // Headless requests never get here, so on their own they leave the folder empty and
  // WindowClosing saves nothing.
  windowDataDir_ = request.dataDir;
  return SdlDisplay::Open({.mode = DisplayOptions::Mode::Window,
                           .width = size.x,
                           .height = size.y,
                           .fullscreen = request.fullscreen,
                           .appId = ILLUSIONS_APP_ID,
                           .iconFile = WindowIcon()},
                          error);
}

void DesktopPlatform::WindowClosing(Display& display) {
  auto* sdl = dynamic_cast<SdlDisplay*>(&display);
  if (!sdl || windowDataDir_.empty()) return;
  if (const auto size = sdl->WindowedSize()) WindowSize::Save(windowDataDir_, *size);
}

fs::path DesktopPlatform::DefaultDataDir() { return DefaultDataDirectory(); }

std::unique_ptr<KeyValueStore> DesktopPlatform::OpenStore(const fs::path& dir, bool& persistent) {
  auto store = SqliteStore::Open(dir);
  // True therefore doesn't promise that writes are kept.
  persistent = store->IsPersistent() || store->IsReadOnly();  // a read-only one read the folder: it runs
  return store;
}

void DesktopPlatform::StartDeviceServices() {
  Audio::OpenDeviceOrSilent(OpenMixerBackend);
  Device::SetUrlHandler(Device::SpawnXdgOpen);
  Device::SetLoopSaver(Device::SpawnLoopExport);
  // The sense flips here: Never passes false, and any other value lets the screen saver run.
  Device::SetScreenSleepBackend(
      [](ScreenSleep sleep) { SdlPlatform::AllowScreenSaver(sleep != ScreenSleep::Never); });
}

}  // namespace rt
