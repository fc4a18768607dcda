#pragma once
// What a motion driver says of its loop, so an illusion can be exported as a seamless animation:
// after how many seconds its pictures look as they did at the start.
//
//   std::optional<double> period = LoopSeconds(illusionObject, speed);
//
// A driver's loop is its motion's period at that speed (a slide by whole tiles, a full turn, a
// back-and-forth); a driver whose motion never repeats exactly says none. An illusion's loop is the
// least common period of all its drivers' (within one part in 10,000); 0 when nothing moves.

#include <optional>
#include <vector>

namespace rt {
class SceneObject;
}  // namespace rt

class LoopingMotion {
 public:
  static constexpr double kLongestLoop = 3600;  // what a driver's own common period is looked for up to

  virtual ~LoopingMotion() = default;
  // Seconds after which this driver's pictures look as they started, at `speed`; 0 when they hold
  // still; none when they never repeat.
  virtual std::optional<double> LoopSeconds(float speed) const = 0;
};

// The least common period of `periods` (each above 0), up to `longest` seconds; 0 for none at all.
std::optional<double> CommonPeriod(const std::vector<double>& periods, double longest);

// The loop of the illusion `illusion` (its drivers on it and below it) at `speed`: 0 when nothing
// moves, none when a driver never repeats or no common period is found up to `longest` seconds.
std::optional<double> LoopSeconds(const rt::SceneObject& illusion, float speed, double longest);
