#pragma once
// The desktop as the program's platform: an SDL window or headless target, the store in SQLite
// under the user's data folder, the SDL_mixer audio device, xdg-open for addresses, the desktop's
// screen saver for screen sleep, the locale environment for the language. Installs SDL's image and
// font decoders when made and ends SDL when destroyed, so it outlives the program it is handed to.

#include "platform/app/ProgramPlatform.h"

namespace rt {

class DesktopPlatform final : public ProgramPlatform {
 public:
  DesktopPlatform();
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  std::unique_ptr<Display> OpenDisplay(bool window, int width, int height, std::string& error) override;
  std::filesystem::path DefaultDataDir() override;
  std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dir, bool& persistent) override;
  void StartDeviceServices() override;
};

}  // namespace rt
