#include "illusions/GRotation.h"

#include "illusions/MotionSpeed.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"

void GRotation::OnActivate() {
  const float speed = illusions::MotionSpeed();
  for (std::size_t i = 0; i < rotats.size(); ++i) {
    RotateSet& r = rotats[i];
    rt::UiRect* rect = r.rect.Get();
    if (!rect) {
      rt::Log::Error("GRotation on \"{}\": rotats[{}] has no picture (field \"rect\"); skipped",
                     Owner().Name(), i);
      continue;
    }
    rt::Transform& t = rect->GetTransform();
    r.startRot = t.LocalRotation();
    const float seconds = illusions::CycleSeconds(kStepSeconds, speed, r.speedK);
    if (seconds <= 0) continue;
    // A positive angle about the axis into the screen turns counter-clockwise.
    const float step = r.isRight ? -kStepDegrees : kStepDegrees;
    rt::Tweens::LocalRotate(t, {0, 0, step}, rt::GameSeconds{seconds})
        .SetRelative()
        .SetEase(rt::Ease::Linear)
        .SetLoops(-1, rt::LoopType::Incremental)
        .SetId(Owner().Name());
  }
}

void GRotation::OnDeactivate() {
  rt::Tweens::Kill(Owner().Name());
  for (RotateSet& r : rotats)
    if (rt::UiRect* rect = r.rect.Get()) rect->GetTransform().SetLocalRotation(r.startRot);
}

std::optional<double> GRotation::LoopSeconds(float speed) const {
  std::vector<double> turns;
  for (const RotateSet& r : rotats) {
    const float step = illusions::CycleSeconds(kStepSeconds, speed, r.speedK);
    if (step > 0 && r.rect) turns.push_back(step * (360 / kStepDegrees));
  }
  return CommonPeriod(turns, kLongestLoop);
}
