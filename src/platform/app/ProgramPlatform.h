#pragma once
// What the program is handed to run on: the display, the store's place and opening, the device
// services of a window run (audio, the URL opener, the screen sleep switch) and the system's
// language. The desktop's (SDL, SQLite, xdg-open) is platform/desktop/DesktopPlatform.h; a browser
// build hands its own. The program's steps see only this.

#include <filesystem>
#include <memory>
#include <string>

namespace rt {

class Display;
class KeyValueStore;

// What the program asks of the display.
struct DisplayRequest {
  bool window = false;
  int width = 0, height = 0;  // pixels; a window of 0 x 0 takes the size it was left at, else fits the screen
  bool fullscreen = false;    // window only
  std::filesystem::path
      dataDir;  // window only: where its size is kept from one run to the next; empty: nowhere
};

class ProgramPlatform {
 public:
  virtual ~ProgramPlatform() = default;

  // A window when `request.window`, else a headless target of its size. None with `error` set; for
  // a window, why there is none here ("DISPLAY and WAYLAND_DISPLAY are not set").
  virtual std::unique_ptr<Display> OpenDisplay(const DisplayRequest& request, std::string& error) = 0;
  // The window run is over: a platform that keeps the window's size for the next run keeps it now.
  virtual void WindowClosing(Display& /*display*/) {}

  // The user's data folder for the store; empty when none is known (values are then kept in memory).
  virtual std::filesystem::path DefaultDataDir() = 0;
  // The store kept in `dir`; never null. `persistent` is false when it holds nothing of the folder
  // and keeps this run's values in memory (after logging why); a store that read the folder but
  // cannot write to it counts as persistent here (its line says changes stay in memory).
  virtual std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dir, bool& persistent) = 0;

  // A window run's device services: the audio device (silent when there is none), the URL opener,
  // the screen sleep switch. Headless runs keep the recording defaults.
  virtual void StartDeviceServices() = 0;

  // The system's language code ("ru"); empty leaves it to the device module's reading of the
  // locale environment.
  virtual std::string SystemLanguage() { return {}; }
};

}  // namespace rt
