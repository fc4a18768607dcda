#pragma once
// The play screen's picture as a touch surface: a press and its release make one gesture, a tap
// (moved less than kTapSlop canvas units) or a horizontal swipe (at least kSwipeMin across, and
// mostly sideways). A swipe to the left asks for the next illusion (+1), to the right the previous
// one (-1). Anything else (a long diagonal drag, say) is neither. On an object with an Image that
// takes raycasts, under the controls so that their own taps come first.

#include "platform/core/Component.h"
#include "platform/rx/EventStream.h"

class PictureGestures : public rt::Component {
 public:
  static constexpr float kTapSlop = 40;    // canvas units
  static constexpr float kSwipeMin = 120;  // canvas units

  rt::EventStream<int> onTap;    // 0, one per tap
  rt::EventStream<int> onSwipe;  // +1 next, -1 previous

  // The gesture from press to release, in canvas points (top-left origin, as the scripts give).
  void Gesture(glm::vec2 from, glm::vec2 to);

 protected:
  void OnActivate() override;
};
