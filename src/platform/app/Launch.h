#pragma once
// What the program was started with, for the parts of the app that depend on it (test mode, the
// ad simulators' profile). Set once by the program before the first scene loads; a process-statics
// reset (every test) returns to the defaults below.

#include <string>

namespace rt {

struct LaunchSettings {
  bool testMode = false;   // --test-mode: shortened start, rewards without advertisements
  std::string adsProfile;  // --ads: the ad simulators' profile file; empty: their defaults
  bool headless = false;   // no window: tests, tours, benchmarks
  bool showFps = false;    // --fps: the frame-rate label also outside test mode
};

namespace Launch {
const LaunchSettings& Current();
void Set(LaunchSettings settings);
}  // namespace Launch

}  // namespace rt
