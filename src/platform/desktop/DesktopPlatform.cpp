#include "platform/desktop/DesktopPlatform.h"

#include <cstdlib>

#include "platform/audio/AudioBackend.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/ScreenSleep.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/SqliteStore.h"

namespace rt {

namespace fs = std::filesystem;

DesktopPlatform::DesktopPlatform() { SdlPlatform::InstallDecoders(); }

DesktopPlatform::~DesktopPlatform() { SdlPlatform::Quit(); }

std::unique_ptr<Display> DesktopPlatform::OpenDisplay(bool window, int width, int height,
                                                      std::string& error) {
  if (window) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
      error = "DISPLAY and WAYLAND_DISPLAY are not set";
      return nullptr;
    }
  }
  return SdlDisplay::Open({.mode = window ? DisplayOptions::Mode::Window : DisplayOptions::Mode::Headless,
                           .width = width,
                           .height = height},
                          error);
}

fs::path DesktopPlatform::DefaultDataDir() { return DefaultDataDirectory(); }

std::unique_ptr<KeyValueStore> DesktopPlatform::OpenStore(const fs::path& dir, bool& persistent) {
  auto store = SqliteStore::Open(dir);
  persistent = store->IsPersistent() || store->IsReadOnly();  // a read-only one read the folder: it runs
  return store;
}

void DesktopPlatform::StartDeviceServices() {
  Audio::OpenDeviceOrSilent(OpenMixerBackend);
  Device::SetUrlHandler(Device::SpawnXdgOpen);
  Device::SetScreenSleepBackend(
      [](ScreenSleep sleep) { SdlPlatform::AllowScreenSaver(sleep != ScreenSleep::Never); });
}

}  // namespace rt
