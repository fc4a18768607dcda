#pragma once
// Whether the screen may sleep while the app runs. The window layer installs a backend (the
// desktop's screen saver switch); headless, the setting is only recorded. Main thread only.

#include <functional>

namespace rt {

enum class ScreenSleep {
  FollowSystem,  // the device's own timeout applies (the default)
  Never,         // the screen stays on while the app runs
};

namespace Device {

void SetScreenSleep(ScreenSleep sleep);  // recorded, and passed to the backend on every call
ScreenSleep CurrentScreenSleep();

// Applies the current setting to the new backend at once, so a backend installed after the app
// chose a setting starts in step with it. An empty backend only records. Returns the previous one.
using ScreenSleepBackend = std::function<void(ScreenSleep)>;
ScreenSleepBackend SetScreenSleepBackend(ScreenSleepBackend backend);

}  // namespace Device
}  // namespace rt
