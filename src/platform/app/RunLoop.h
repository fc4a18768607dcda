#pragma once
// The program's frame loop: one script step (if any), then one frame, until the app quits, a limit
// is reached, or the script ends or fails. Headless frames are a fixed 1/60 s of the manual clock;
// window frames take the window's events first and keep to about 60 a second.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

class Display;
class ProgramHost;
class ScriptRunner;
class World;

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60;

struct RunLimits {
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;  // window runs: stop after this much real time
  bool endsWithScript = true;     // a finished script ends the run (not when a limit was given)
};

// Runs frames; returns what ended the run early for a script ("the app quit", "the frame limit was
// reached", ...), or "" when the script ended it. `window` is null for headless runs.
std::string RunFrames(World& world, Display* window, ProgramHost& host, ScriptRunner* script,
                      const RunLimits& limits);

// Frames a run of `seconds` takes at the headless frame step (rounded up, at least 1).
int64_t HeadlessFramesFor(double seconds);

}  // namespace rt
