#pragma once
// Turns pictures endlessly while its object is active.
//
// On activation, per entry of `rotats`: the picture's local rotation is recorded, and a linear,
// relative tween turns it by 30 degrees about the axis into the screen (clockwise when `isRight`)
// over (1 / speed) x speedK seconds, looping forever incrementally, so it keeps turning at
// 30 x speed / speedK degrees per second without a pause. speed is HPreferences::speedMain, read
// here only. On deactivation the tweens of the driver's id (its object's name) are killed and every
// picture goes back to its recorded rotation.
//
// Traps: as GMove (shared ids between equal names; at speed 0, or a speedK not above 0, the picture
// holds still; an entry without a picture is reported and skipped).

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "illusions/LoopingMotion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class UiRect;
}  // namespace rt

class GRotation : public rt::Component, public LoopingMotion {
 public:
  struct RotateSet {
    rt::Ref<rt::UiRect> rect;        // the picture to turn
    bool isRight = false;            // true: clockwise on screen
    float speedK = 1;                // duration factor of one 30-degree step; larger is slower
    glm::vec2 offset{0, 0};          // authored with the entry; no motion reads it
    glm::quat startRot{1, 0, 0, 0};  // local rotation recorded at activation
  };

  std::vector<RotateSet> rotats;

  std::optional<double> LoopSeconds(float speed) const override;

  static constexpr float kStepDegrees = 30;
  static constexpr float kStepSeconds = 1;  // one step at speed 1 and speedK 1

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};
