#pragma once
// Swings pictures back and forth while its object is active: a smooth sine oscillation of
// position, angle and scale around the pose recorded at activation, for illusions whose motion
// reverses (a breathing square, stepping feet) where GMove, GRotation and GScale only go one way.
//
// Per entry of `swings`, with s = sin(2 pi (t / period + phase)), t the game time since activation
// scaled by the speed, period = 2 x speedK seconds:
//   local position  start + (move.x, move.y, 0) x s
//   local rotation  start turned by angle x s degrees about the axis into the screen
//                   (positive counter-clockwise)
//   local scale     start x (1 + scale x s)
// speed is HPreferences::speedMain, read every frame (a change takes effect at once). On
// deactivation every picture goes back to its recorded pose.
//
// Traps: at speed 0 (or a bad stored speed, see MotionSpeed.h) the pictures hold still where they
// are; a speedK that is not above 0 holds its picture still; an entry without a picture is
// reported at activation and skipped.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "illusions/LoopingMotion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class UiRect;
}  // namespace rt

class GSwing : public rt::Component, public LoopingMotion {
 public:
  struct SwingSet {
    rt::Ref<rt::UiRect> rect;        // the picture to swing
    glm::vec2 move{0, 0};            // largest offset of the position, canvas units
    float angle = 0;                 // largest turn, degrees
    float scale = 0;                 // largest relative change of the scale (0.1: between x0.9 and x1.1)
    float speedK = 1;                // duration factor of one back-and-forth (2 s); larger is slower
    float phase = 0;                 // where in the cycle it starts, 0..1
    glm::vec3 startPos{0, 0, 0};     // recorded at activation
    glm::quat startRot{1, 0, 0, 0};  // recorded at activation
    glm::vec3 startScale{1, 1, 1};   // recorded at activation
  };

  static constexpr float kPeriodSeconds = 2;  // one back-and-forth at speed 1 and speedK 1

  std::vector<SwingSet> swings;

  std::optional<double> LoopSeconds(float speed) const override;

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;

 private:
  void Pose(SwingSet& s) const;
  double elapsed_ = 0;  // game seconds since activation, scaled by the speed
};
