#include "illusions/GScale.h"

#include <cmath>

#include "illusions/MotionSpeed.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

void GScale::OnActivate() {
  for (std::size_t i = 0; i < scale.size(); ++i) {
    if (rt::UiRect* rect = scale[i].rect.Get())
      scale[i].startScale = rect->GetTransform().LocalScale();
    else
      rt::Log::Error("GScale on \"{}\": scale[{}] has no picture (field \"rect\"); skipped", Owner().Name(),
                     i);
  }
  StartRoutine(Zoom());
}

rt::TimedRoutine GScale::Zoom() {
  for (;;) {
    Step();
    co_await rt::Wait(rt::GameSeconds{kStepSeconds});
  }
}

void GScale::Step() {
  const float speed = illusions::MotionSpeed();
  for (ScaleSet& s : scale) {
    rt::UiRect* rect = s.rect.Get();
    if (!rect) continue;
    const float k = speed * kStepRate * s.speedK;
    if (!std::isfinite(k)) continue;
    rt::Transform& t = rect->GetTransform();
    glm::vec3 next = t.LocalScale() * (s.isUp ? 1 + k : 1 - k);
    if (s.isUp && next.x >= kLargest)
      next = s.selfSimilar ? next * (kSmallest / kLargest) : glm::vec3(kSmallest);
    else if (!s.isUp && next.x <= kSmallest)
      next = s.selfSimilar ? next * (kLargest / kSmallest) : glm::vec3(kLargest);
    t.SetLocalScale(next);
  }
}

void GScale::OnDeactivate() {
  rt::Tweens::Kill(Owner().Name());
  for (ScaleSet& s : scale)
    if (rt::UiRect* rect = s.rect.Get()) rect->GetTransform().SetLocalScale(s.startScale);
}

std::optional<double> GScale::LoopSeconds(float speed) const {
  // Its steps multiply the scale, wrapping far out of sight: the picture never comes back exactly.
  if (scale.empty() || !(speed > 0)) return 0.0;
  return std::nullopt;
}
