#include "illusions/PictureGestures.h"

#include <cmath>

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Screen.h"

void PictureGestures::OnActivate() {
  rt::Ref<PictureGestures> self(this);
  rt::PointerEvents::Up(Owner())
      .Subscribe([self](const rt::PointerEvent& e) {
        if (self)
          self->Gesture(rt::Screen::ScreenToCanvas(e.pressPosition), rt::Screen::ScreenToCanvas(e.position));
      })
      .UntilDeactivated(*this);
}

void PictureGestures::Gesture(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 d = to - from;
  if (std::hypot(d.x, d.y) < kTapSlop) {
    onTap.Publish(0);
  } else if (std::abs(d.x) >= kSwipeMin && std::abs(d.x) > 1.5f * std::abs(d.y)) {
    onSwipe.Publish(d.x < 0 ? 1 : -1);
  }
}
