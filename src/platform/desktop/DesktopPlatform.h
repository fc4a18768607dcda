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

  // A window carries the app's icon and window class (the desktop entry's StartupWMClass); its
  // size is kept in the data folder (WindowSize.h) when the run ends.
  std::unique_ptr<Display> OpenDisplay(const DisplayRequest& request, std::string& error) override;
  void WindowClosing(Display& display) override;
  std::filesystem::path DefaultDataDir() override;
  std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dir, bool& persistent) override;
  void StartDeviceServices() override;

 private:
  std::filesystem::path windowDataDir_;  // where the window's size is kept; empty: nowhere
};

}  // namespace rt
