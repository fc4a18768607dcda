#pragma once
// A UI element (an image with its rectangle) that moves between numbered states authored in the
// scene. Setting `state` tweens the element's anchored position, local scale and colour to that
// entry of `stateList`; an entry can also hide the element at the end of its position tween.
//
//   HUIAnimator::SetDefault("start");    // every "start" animator back to entry 0 at once
//   HUIAnimator::SetState("start", 1);   // ...and, later, animated into state 1 (activated first)
//
// Lifecycle:
//  - Every activation runs Init: the first one takes the image and rectangle of the own object
//    (unless the scene set `image`), applies entry 0 unless `isDefualt`, then subscribes to `state`
//    until deactivated, so each activation animates from wherever the element is to the current
//    state. While inactive, changes of `state` are only stored.
//
// Traps:
//  - A State value equal to its marker (pos (-1, -1), scale (-1, -1, -1), colour (0, 0, 0, 0)),
//    within a squared distance of 9.99999944e-11, leaves that property alone. Entry 0 is applied
//    without looking at the markers, so it must hold real values.
//  - Only a state with a position can hide the element: the hiding check runs when its position
//    tween completes.
//  - A `state` outside `stateList`, an empty `stateList`, or a missing image or rectangle is not
//    an authoring the element can show: the parts that would need them are skipped, quietly.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rt {
class Image;
class UiRect;
}  // namespace rt

class HUIAnimator : public rt::Component {
 public:
  // One numbered state of the element (plain data, authored).
  struct State {
    float time = 0;                        // seconds of the tweens into this state
    glm::vec2 pos{-1, -1};                 // target anchored position; (-1, -1): leave alone
    glm::vec3 scale{-1, -1, -1};           // target local scale; (-1, -1, -1): leave alone
    rt::Color color = rt::Color::Clear();  // target image colour; (0, 0, 0, 0): leave alone
    rt::Ease ease = rt::kDefaultEase;      // of all three tweens
    bool active = true;                    // false: the element hides when its position tween ends
    glm::vec3 posWorld{0, 0, 0};           // authored with the state; nothing reads it

    State() = default;
    State(float time, glm::vec2 pos, glm::vec3 scale, rt::Color color, rt::Ease ease, bool active,
          glm::vec3 posWorld);
  };

  // Squared distance below which a value counts as its marker (the platform's vector tolerance).
  static constexpr float kMarkerTolerance = 9.99999944e-11f;

  bool isDefualt = false;           // entry 0 has been applied (authored true skips it at first activation)
  std::string nameAnimator;         // found by SetState / SetDefault; several animators may share it
  std::vector<State> stateList;     // entry 0 is the default state
  rt::ReactiveValue<int> state{0};  // index into stateList
  rt::Ref<rt::Image> image;         // taken from the own object at first activation when empty
  rt::Ref<rt::UiRect> rectTrans;    // taken together with `image`
  rt::Tween posTween;
  rt::Tween scaleTween;
  rt::Tween colorTween;

  HUIAnimator() = default;

  // Runs from the activation hook; see Lifecycle above.
  void Init();
  // The reaction to a new `state` x: tweens towards entry x (see the class comment).
  void Animation(int x);
  // Applies entry 0 at once and sets `state` to 0 (a notification only when it was not 0).
  void SetDefaultAnimation();

  // Every animator named `nameAnimator` (exact), inactive ones included, in the world's order:
  // activates its object, then sets its state.
  static void SetState(const std::string& nameAnimator, int stateAnimator);
  // Every animator named `nameAnim` with a non-empty stateList: entry 0 applied at once, then state
  // set to 0. Objects are not activated and running tweens are not stopped.
  static void SetDefault(const std::string& nameAnim);

  // True when `value` lies within kMarkerTolerance (squared) of `marker`.
  static bool IsMarker(glm::vec4 value, glm::vec4 marker);

 protected:
  void OnActivate() override { Init(); }

 private:
  const State* Entry(int index) const;  // nullptr outside stateList
  void ApplyDefaultAtOnce();            // entry 0's pos, scale and colour, without tweens
};
