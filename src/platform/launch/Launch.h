#pragma once
// What the program was started with, for the parts of the app that depend on it (test mode, a
// headless run, the frame-rate label). Set once by the program before the first scene loads; a
// process-statics reset (every test) returns to the defaults below. A module of its own, so that
// the app's lower layers read it without linking the program.

namespace rt {

struct LaunchSettings {
  bool testMode = false;  // --test-mode: shortened start, rewards without advertisements
  bool headless = false;  // no window: tests, tours, benchmarks
  bool showFps = false;   // --fps: the frame-rate label also outside test mode
};

namespace Launch {
const LaunchSettings& Current();
void Set(LaunchSettings settings);
}  // namespace Launch

}  // namespace rt
