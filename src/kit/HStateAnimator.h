#pragma once
// Poses a transform by a fractional state number: `stateValue` v picks the poses floor(v) and
// floor(v) + 1 of `stateList` and blends position, Euler angles and scale linearly (1.25 is a
// quarter of the way from pose 1 to pose 2). Values below 0, and from the last index on, leave the
// transform where it is: with poses 0..2, values in [0, 2) pose it and 2.0 itself does not.
//
//   HStateAnimator::PlayAnima("door", 0.5f, 0, 1, rt::Ease::OutQuad, false);  // every active "door"
//   HStateAnimator::SetStateValue("door", 0.5f);
//
// Lifecycle: while active the pose follows `stateValue` (the current value applied at activation);
// on deactivation Change() runs once more. A tween keeps changing `stateValue` while the object is
// inactive; the next activation applies the value reached.
//
// Traps:
//  - A tween from 0 to 1 over two poses ends with the transform at its last value below 1, not
//    exactly at pose 1 (1.0 is outside the blending range).
//  - The static operations act on animators whose object is active in the hierarchy; FindAnimator
//    takes inactive ones too. Unknown names do nothing (FindAnimator: nullptr); nothing is logged.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class HStateAnimator : public rt::Component {
 public:
  struct State {
    glm::vec3 pos{0, 0, 0};    // local position
    glm::vec3 rot{0, 0, 0};    // local Euler angles, degrees
    glm::vec3 scale{1, 1, 1};  // local scale

    State() = default;
    State(glm::vec3 pos_, glm::vec3 rot_, glm::vec3 scale_) : pos(pos_), rot(rot_), scale(scale_) {}
  };

  std::string nameObj;  // found by the static operations; several animators may share it
  std::vector<State> stateList;
  rt::ReactiveValue<float> stateValue{0};
  rt::Tween mainTween;

  // Poses the transform from `stateValue` (see the class comment).
  void Change();
  // Kills `mainTween` without completing it and tweens `stateValue` to `end` over `time` seconds
  // of game time, from the current value when `isCurrentPos`, else from `start`.
  void TweenAnimator(float time, float start, float end, rt::Ease easy, bool isCurrentPos);

  static void SetStateValue(const std::string& nameAnim, float valueAnim);
  static void PlayAnima(const std::string& nameAnim, float time, float start, float end, rt::Ease easy,
                        bool isCurrentPos);
  // The first animator named `nameAnim`, active or not; nullptr when none.
  static HStateAnimator* FindAnimator(const std::string& nameAnim);

 protected:
  void OnActivate() override;
  void OnDeactivate() override { Change(); }
};
