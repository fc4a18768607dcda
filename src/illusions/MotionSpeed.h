#pragma once
// The animation speed the illusion drivers run at: HPreferences::speedMain, guarded. The store is
// hand-editable, so a speed of 0, below 0, infinite or NaN is possible; the drivers divide by it.
// Such a speed reads as 0 here, and a driver at speed 0 holds its pictures still.
//
// While the play screen's controls run they moderate every driver (process-wide, see Moderation):
// a factor that holds the pictures still (a stopped aftereffect test, the still first frame of
// reduced motion) or eases them in, a cap on the speed, and a speed change that takes effect at
// once. Outside the play screen there is no moderation and the drivers run as authored. A new
// driver takes its speed from RunningSpeed() (read as it runs) or, for tweens timed at its start,
// sets TweenRate() as the rate of its tween id every frame.

#include <string>
#include <string_view>

namespace illusions {

// speedMain when it is a finite number above 0; otherwise 0.
float MotionSpeed();

// Seconds of one cycle of `base` seconds at speed 1, stretched by `speedK`: (base / speed) x speedK.
// 0 when the cycle cannot run: speed 0 as above, or a speedK that is not a finite number above 0.
float CycleSeconds(float base, float speed, float speedK);

struct Moderation {
  bool on = false;   // the play screen's controls are moderating the drivers
  float factor = 1;  // 0 holds every picture still, 1 runs at the speed; between, eased in
  float cap = 0;     // the highest speed (reduced motion); 0: none
};

// Process-wide; back to no moderation when the play screen's controls end (and at a reset).
void SetModeration(const Moderation& m);
const Moderation& CurrentModeration();

// The speed of a driver that reads it as it runs: MotionSpeed(), and under moderation capped and
// times the factor.
float RunningSpeed();

// The rate for the tweens of a driver that timed them at speed `startSpeed`: 1 without moderation
// (a speed change waits for the next activation); under it RunningSpeed() / startSpeed, so a
// change of the speed, the cap or the factor shows at once and the pose stays continuous.
float TweenRate(float startSpeed);

}  // namespace illusions

namespace illusions {

// The bounds of the speed preference on both screens, and the step of the play screen's buttons.
constexpr float kSpeedMin = 0.25f;
constexpr float kSpeedMax = 2;
constexpr float kSpeedStep = 0.25f;

// How a speed is shown: to hundredths (as fine as a finger sets it), without trailing zeros, with
// an "x" ("1.5x").
std::string SpeedLabel(float speed);

}  // namespace illusions
