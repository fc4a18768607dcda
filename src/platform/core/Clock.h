#pragma once
// Where the frame loop reads the passage of real time. The app uses the steady clock; tests use a
// manual clock and advance it by hand, so "fires after 0.3 s of game time" is exact and instant.

#include <chrono>

namespace rt {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double NowSeconds() = 0;  // monotonic
};

class SteadyClock final : public ClockSource {
 public:
  double NowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public ClockSource {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// Typed durations so a wait or a delay says which clock it runs on.
struct GameSeconds {
  double value;
};
struct RealSeconds {
  double value;
};

enum class TimeKind { Game, Real };

// Tolerance for "has this much time passed": sums of frame deltas rarely land exactly on a delay.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace rt
