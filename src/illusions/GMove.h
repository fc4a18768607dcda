#pragma once
// Slides pictures endlessly while its object is active: each picture moves by a whole number of
// tiles per cycle and jumps back, so a picture that repeats with that tile looks like one endless
// motion.
//
// On activation, per entry of `moves`: the picture's local position is recorded, and a linear,
// relative tween moves it by (direct.x x w, direct.y x h), with w, h = the picture's rectangle size
// plus `offset`, over (4 / speed) x speedK seconds, restarting forever. speed is
// HPreferences::speedMain, read here only: a change takes effect at the next activation. On
// deactivation the tweens of the driver's id (its object's name) are killed and every picture goes
// back to its recorded position.
//
// Traps:
//  - Drivers on objects of equal names share the tween id: deactivating one stops the others' tweens.
//  - At speed 0 (or a bad stored speed, see MotionSpeed.h), a speedK that is not above 0, or a tile
//    of zero size, the picture holds still; an entry without a picture is reported and skipped.

#include <vector>

#include <glm/glm.hpp>

#include "illusions/LoopingMotion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Image;
}  // namespace rt

class GMove : public rt::Component, public LoopingMotion {
 public:
  struct MoveSet {
    rt::Ref<rt::Image> img;       // the picture to move
    glm::vec2 direct{0, 0};       // tiles per cycle along x and y: (1, 0) moves right by one tile
    float speedK = 1;             // duration factor of one cycle; larger is slower
    glm::vec2 offset{0, 0};       // added to the picture's width (x) and height (y) to make one tile
    glm::vec3 startPos{0, 0, 0};  // local position recorded at activation
  };

  std::vector<MoveSet> moves;

  std::optional<double> LoopSeconds(float speed) const override;

  static constexpr float kCycleSeconds = 4;  // one cycle at speed 1 and speedK 1

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};
