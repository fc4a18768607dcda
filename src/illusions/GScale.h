#pragma once
// Zooms pictures endlessly while its object is active, wrapping from one extreme scale to the
// other; with a self-similar picture the wrap is invisible.
//
// On activation every picture's local scale is recorded and a routine starts that, at once and
// then every 0.01 s of game time (at most once per frame), steps each entry of `scale` in list
// order with k = speed x 0.02 x speedK, speed read afresh at every step (a change of
// HPreferences::speedMain takes effect at once):
//   growing (isUp):  scale x (1 + k) on all axes; from an x scale of 120 it restarts at 0.01
//   shrinking:       scale x (1 - k) on all axes; at an x scale of 0.01 or less it restarts at 120
// An entry marked selfSimilar wraps by the factor between the extremes instead (12000: a growing
// picture past 120 is divided by it, a shrinking one below 0.01 multiplied), so pictures zoomed
// side by side keep their exact ratios through every wrap, where a restart at 0.01 would leave the
// wrapped one up to k out of step with its neighbours (a gap ring in a tunnel of bands).
// On deactivation the routine ends, the tweens of the driver's id (its object's name) are killed,
// and every picture goes back to its recorded scale.
//
// Traps: at speed 0 (or a bad stored speed, see MotionSpeed.h) the pictures hold still; an entry
// without a picture is reported once per activation and skipped.

#include <vector>

#include <glm/glm.hpp>

#include "illusions/LoopingMotion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedRoutine.h"

namespace rt {
class UiRect;
}  // namespace rt

class GScale : public rt::Component, public LoopingMotion {
 public:
  struct ScaleSet {
    rt::Ref<rt::UiRect> rect;       // the picture to zoom
    bool isUp = false;              // true grows, false shrinks
    float speedK = 1;               // rate factor; larger is faster
    glm::vec2 offset{0, 0};         // authored with the entry; no motion reads it
    glm::vec3 startScale{1, 1, 1};  // local scale recorded at activation
    bool selfSimilar = false;       // wrap by kLargest / kSmallest, keeping the scale's phase
  };

  std::vector<ScaleSet> scale;

  std::optional<double> LoopSeconds(float speed) const override;

  static constexpr float kStepRate = 0.02f;  // scale change per step at speed 1 and speedK 1
  static constexpr double kStepSeconds = 0.01;
  static constexpr float kLargest = 120;
  static constexpr float kSmallest = 0.01f;

  // One step of every entry at the current speed (what the routine runs).
  void Step();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  rt::TimedRoutine Zoom();
};
