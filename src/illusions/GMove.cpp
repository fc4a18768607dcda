#include "illusions/GMove.h"

#include "illusions/MotionSpeed.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

void GMove::OnActivate() {
  const float speed = illusions::MotionSpeed();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    MoveSet& m = moves[i];
    rt::Image* img = m.img.Get();
    if (!img) {
      rt::Log::Error("GMove on \"{}\": moves[{}] has no picture (field \"img\"); skipped", Owner().Name(), i);
      continue;
    }
    rt::Transform& t = img->GetTransform();
    m.startPos = t.LocalPosition();
    const rt::UiRect* rect = img->Rect();
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0);
    const glm::vec2 tile = size + m.offset;
    const glm::vec3 by(m.direct.x * tile.x, m.direct.y * tile.y, 0);
    const float seconds = illusions::CycleSeconds(kCycleSeconds, speed, m.speedK);
    if (seconds <= 0 || by == glm::vec3(0)) continue;
    rt::Tweens::LocalMove(t, by, rt::GameSeconds{seconds})
        .SetRelative()
        .SetEase(rt::Ease::Linear)
        .SetLoops(-1, rt::LoopType::Restart)
        .SetId(Owner().Name());
  }
}

void GMove::OnDeactivate() {
  rt::Tweens::Kill(Owner().Name());
  for (MoveSet& m : moves)
    if (rt::Image* img = m.img.Get()) img->GetTransform().SetLocalPosition(m.startPos);
}

std::optional<double> GMove::LoopSeconds(float speed) const {
  std::vector<double> cycles;
  for (const MoveSet& m : moves) {
    const float cycle = illusions::CycleSeconds(kCycleSeconds, speed, m.speedK);
    if (cycle > 0 && m.img && (m.direct.x != 0 || m.direct.y != 0)) cycles.push_back(cycle);
  }
  return CommonPeriod(cycles, kLongestLoop);
}
