#pragma once
// Changes pictures in discrete steps while its object is active, for illusions whose motion is a
// jump rather than a glide: the lilac chaser's gap moving on one place every 0.1 s, wagon wheels
// turned by a fixed angle 60 times a second, reverse phi's grating stepping while its contrast
// inverts, a flash shown for one step of a turn.
//
// Per entry of `steps`, at step n (0 at activation, then 1, 2, ... every `seconds` x speedK of game
// time at speed 1; the speed divides the interval unless `fixedRate` holds):
//   local position  start + move x (n mod count)
//   local rotation  start turned by angle x (n mod count) degrees about the axis into the screen
//                   (positive counter-clockwise); count 0 never wraps
//   frames          frames[n mod frames.size()] active and every other one of the list inactive (a
//                   null entry is a step that shows none of them)
// speed is HPreferences::speedMain, read every frame (a change takes effect at once). fixedRate is
// for motions defined by their rate on the screen, such as wagon wheels, whose still point the
// speed slider would move. Several steps due in one frame are taken together. On deactivation every
// picture goes back to its recorded pose and every frame object to its recorded active flag.
//
// Traps: at speed 0 (or a bad stored speed, see MotionSpeed.h) only fixedRate entries step; an
// entry whose
// seconds or speedK is not above 0 holds still; an entry without a picture (field "rect") steps its
// frames only.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "illusions/LoopingMotion.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class SceneObject;
class UiRect;
}  // namespace rt

class GStep : public rt::Component, public LoopingMotion {
 public:
  struct StepSet {
    rt::Ref<rt::UiRect> rect;                      // the picture to move and turn; may be unset
    glm::vec2 move{0, 0};                          // offset per step, canvas units
    float angle = 0;                               // turn per step, degrees (positive counter-clockwise)
    int count = 0;                                 // steps after which the pose starts again; 0 never
    std::vector<rt::Ref<rt::SceneObject>> frames;  // shown one at a time, in turn
    float seconds = 0.1f;                          // interval between steps at speed 1 and speedK 1
    float speedK = 1;                              // interval factor; larger is slower
    bool fixedRate = false;                        // the speed preference does not change the interval
    glm::vec3 startPos{0, 0, 0};                   // recorded at activation
    glm::quat startRot{1, 0, 0, 0};                // recorded at activation
    std::vector<bool> startActive;                 // the frames' active flags, recorded at activation
    double elapsed = 0;                            // game seconds since activation, times the rate
    int64_t step = 0;                              // the step shown
  };

  std::vector<StepSet> steps;

  std::optional<double> LoopSeconds(float speed) const override;

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;

 private:
  static void Show(StepSet& s);
};
