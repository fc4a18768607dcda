#pragma once
// The soak mode (`--soak SECONDS --seed N`, headless): random taps, drags, holds, Back keys, focus changes
// and waits fed to the running scene, with checks after every frame. A failure is one line naming
// the frame, the check and the seed that replays it.
//
// Checks of the run time: no error line in the log but those the app logs by design
// (AllowErrorLines), memory flat (the resident size, or under the address sanitizer the bytes
// allocated, may grow by at most kMemoryGrowthMb after the first tenth of the run). The app adds its
// own with AddCheck.
// Back on a screen that quits the app ends that session only: the scene loads again on the same
// store, as a user starting the app again would find it.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace rt {

class ScriptHost;
class World;

namespace Soak {
// A check run after every frame of a soak: `holds` says whether the app is in a sound state;
// `what` names the rule in the failure line. Process-wide, for the app to add before the run.
void AddCheck(std::string what, std::function<bool()> holds);
// Error lines the app logs on purpose (a network failure under a failing ads profile): `expected`
// tells them; every other error line fails the soak.
void AllowErrorLines(std::function<bool(std::string_view line)> expected);
}  // namespace Soak

class SoakDriver {
 public:
  static constexpr double kMemoryGrowthMb = 64;

  // `newErrorLines` gives the error lines logged since its last call.
  SoakDriver(World& world, ScriptHost& host, std::uint64_t seed, int64_t frames,
             std::function<std::vector<std::string>()> newErrorLines);

  void BeforeFrame();                       // feeds this frame's input
  std::optional<std::string> AfterFrame();  // the failed check, if any
  void Restarted();                         // after the scene was loaded again (the app had quit)
  bool Done() const { return frame_ >= frames_; }
  int64_t Frame() const { return frame_; }
  std::string Summary() const;

 private:
  void Plan();  // queues the next action's frames
  std::optional<glm::vec2> RandomTarget();

  World& world_;
  ScriptHost& host_;
  std::mt19937_64 random_;
  int64_t frames_;
  int64_t frame_ = 0;
  std::function<std::vector<std::string>()> newErrorLines_;
  std::vector<std::function<void()>> queued_;  // one entry per coming frame, run in order
  std::size_t next_ = 0;
  double baseMemoryMb_ = 0;
  int taps_ = 0, drags_ = 0, holds_ = 0, backs_ = 0, focusChanges_ = 0, waits_ = 0, restarts_ = 0;
};

}  // namespace rt
