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

class ProgramPlatform {
 public:
  virtual ~ProgramPlatform() = default;

  // A window of `width` x `height` pixels when `window`, else a headless target of that size.
  // None with `error` set; for a window, why there is none here ("DISPLAY and WAYLAND_DISPLAY are
  // not set"), and the program then runs headless.
  virtual std::unique_ptr<Display> OpenDisplay(bool window, int width, int height, std::string& error) = 0;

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
