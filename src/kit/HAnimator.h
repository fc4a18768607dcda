#pragma once
// Flip-book animation of an image: shows `frameList` one frame after another, each for a random
// time within its own bounds, repeats the list `loopCount` times (0: forever), then fades the
// image out over 0.2 s and switches its object off. It starts over by itself on every activation.
//
// On activation: a fresh `dis` bag, `image` taken from the own object when the scene left it
// empty, frame 0, no completed pass, and the image colour opaque white (undoing an earlier fade);
// then PlayAnima(). Each frame's time is drawn uniformly from [timeMin, timeMax] of the global
// random generator, both ends possible, on game time.
//
// Traps:
//  - StopAnima() and deactivation only drop the pending frame timer (the frame on show stays);
//    the fade's switch-off timer is not in `dis`, so StopAnima during the fade does not prevent it.
//  - An empty `frameList`, or a frame whose timeMin is above its timeMax, cannot play: reported at
//    activation naming the object and the field, and the animator shows nothing new. A missing
//    image is reported the same way.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Sprite.h"

namespace rt {
class Image;
}  // namespace rt

class HAnimator : public rt::Component {
 public:
  struct Frame {
    rt::SpritePtr sprite;
    float timeMin = 0;  // seconds
    float timeMax = 0;  // seconds
  };

  static constexpr float kFadeSeconds = 0.2f;

  bool isBadCutSize = false;  // after each frame change, size the image to the sprite's native size
  int loopCount = 0;          // passes before the fade-out; 0: endless
  rt::Ref<rt::Image> image;   // shows the frames; the own object's Image when left empty
  std::vector<Frame> frameList;
  int currentFrame = 0;
  int currentLoopCount = 0;  // completed passes
  rt::DisposableBag dis;     // the pending frame timer

  // Shows frame `currentFrame` and schedules the next.
  void PlayAnima();
  // Drops the pending frame timer; the frame on show stays.
  void StopAnima();

 protected:
  void OnActivate() override;
  void OnDeactivate() override { StopAnima(); }

 private:
  bool CanPlay() const;  // logs what stops it
  void Advance();
};
