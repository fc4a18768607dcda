#pragma once
// What drives a run from outside the app, between its frames: a script, the built-in tour, a soak.
// The harness module (platform/harness/) makes them; a build without it has none, and the program
// refuses the flags that need one.

#include <filesystem>
#include <memory>
#include <string>

namespace rt {

class Display;
class RunLog;
struct ProgramOptions;
class World;

class RunDriver {
 public:
  virtual ~RunDriver() = default;
  // Before each frame; false ends the run (a finished or failed script).
  virtual bool BeforeFrame() = 0;
  // After each frame; false ends the run (a soak done or failed). The world's quit request is still
  // standing here, for a driver that answers it (the soak starts the scene again).
  virtual bool AfterFrame() = 0;
  // The run is over: `endedBy` says what ended it first ("the app quit", "the frame limit was
  // reached"), "" when this driver did. Prints its failure line; returns the exit code.
  virtual int Finish(const std::string& endedBy) = 0;
  // After a run that succeeded: prints what the driver made (the tour's screenshots).
  virtual void Report() {}
  // The game time of each headless frame (an export steps by its loop's frame time).
  virtual double FrameSeconds() const;
};

// The scene a driver starts on, and what it may touch of the run.
struct DriverContext {
  World& world;
  Display& display;
  RunLog& log;
  const std::string& scene;
};

class Harness {
 public:
  virtual ~Harness() = default;
  // Before anything starts: reads what the options name for a driver (--script's file; --soak's
  // seed). False with `error`, one line.
  virtual bool Prepare(const ProgramOptions& options, std::string& error) = 0;
  // For a headless run with nothing else to do: the built-in tour of `scene` from `assetDir`. False
  // with `error`.
  virtual bool PrepareTour(const std::filesystem::path& assetDir, const std::string& scene,
                           std::string& error) = 0;
  // Once the scene is loaded: the driver of what was prepared; null when nothing was.
  virtual std::unique_ptr<RunDriver> Start(const DriverContext& context) = 0;
};

}  // namespace rt
