#pragma once
// The program's frame loop, one frame per Step(): the window's events, the driver's turn (a script
// or soak, if any), one frame, the limits. Headless frames are a fixed 1/60 s of the manual clock;
// window frames run on the world's clock. Run() repeats Step() and keeps a window to about 60
// frames a second; a host with its own frame callback (a browser's) calls Step() from it instead.

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

class Display;
class RunDriver;
class World;

inline constexpr double kHeadlessFrameSeconds = 1.0 / 60;

struct RunLimits {
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;  // window runs: stop after this much real time
};

class RunLoop {
 public:
  // `window` is null for headless runs, `driver` when nothing drives the run.
  RunLoop(World& world, Display* window, RunDriver* driver, RunLimits limits);

  // One frame; false once the run is over (and from then on).
  bool Step();
  // Steps until the run is over.
  void Run();
  // What ended the run early for the driver ("the app quit", "the frame limit was reached", ...),
  // or "" when the driver ended it.
  const std::string& EndedBy() const { return endedBy_; }

 private:
  bool End(std::string why);

  World& world_;
  Display* window_;
  RunDriver* driver_;
  RunLimits limits_;
  int64_t frames_ = 0;
  bool over_ = false;
  std::string endedBy_;
};

// Frames a run of `seconds` takes at the headless frame step (rounded up, at least 1).
int64_t HeadlessFramesFor(double seconds);

}  // namespace rt
