#include "illusions/GStep.h"

#include <cmath>
#include <numeric>

#include "illusions/MotionSpeed.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"

namespace {

// A step falls due this much game time early, so that an interval authored as a float (1/60 s is
// not one) still lands on the frame it is meant for.
constexpr double kDueEarly = 1e-4;

}  // namespace

void GStep::OnActivate() {
  for (StepSet& s : steps) {
    if (rt::UiRect* rect = s.rect.Get()) {
      const rt::Transform& t = rect->GetTransform();
      s.startPos = t.LocalPosition();
      s.startRot = t.LocalRotation();
    }
    s.startActive.clear();
    for (const rt::Ref<rt::SceneObject>& f : s.frames) s.startActive.push_back(f && f->ActiveSelf());
    s.elapsed = 0;
    s.step = 0;
    Show(s);
  }
}

void GStep::OnUpdate() {
  const float speed = illusions::MotionSpeed();
  const double delta = GetWorld().Time().gameDelta;
  for (StepSet& s : steps) {
    const double rate = s.fixedRate ? 1.0 : speed;
    const double interval = static_cast<double>(s.seconds) * s.speedK;
    if (!(rate > 0) || !(interval > 0) || !std::isfinite(interval)) continue;
    s.elapsed += delta * rate;
    const auto due = static_cast<int64_t>(std::floor((s.elapsed + kDueEarly) / interval));
    if (due == s.step) continue;
    s.step = due;
    Show(s);
  }
}

void GStep::Show(StepSet& s) {
  if (rt::UiRect* rect = s.rect.Get()) {
    const int64_t n = s.count > 0 ? s.step % s.count : s.step;
    const double turn = std::fmod(static_cast<double>(s.angle) * static_cast<double>(n), 360.0);
    rt::Transform& t = rect->GetTransform();
    t.SetLocalPosition(s.startPos + glm::vec3(s.move * static_cast<float>(n), 0));
    t.SetLocalRotation(s.startRot *
                       glm::angleAxis(glm::radians(static_cast<float>(turn)), glm::vec3(0, 0, 1)));
  }
  if (s.frames.empty()) return;
  const rt::Ref<rt::SceneObject>& shown = s.frames[static_cast<std::size_t>(s.step) % s.frames.size()];
  for (const rt::Ref<rt::SceneObject>& f : s.frames)
    if (f && f != shown) f->SetActive(false);
  if (shown) shown->SetActive(true);
}

void GStep::OnDeactivate() {
  for (StepSet& s : steps) {
    if (rt::UiRect* rect = s.rect.Get()) {
      rt::Transform& t = rect->GetTransform();
      t.SetLocalPosition(s.startPos);
      t.SetLocalRotation(s.startRot);
    }
    for (std::size_t i = 0; i < s.frames.size() && i < s.startActive.size(); ++i)
      if (s.frames[i]) s.frames[i]->SetActive(s.startActive[i]);
  }
}

std::optional<double> GStep::LoopSeconds(float speed) const {
  std::vector<double> cycles;
  for (const StepSet& s : steps) {
    const double rate = s.fixedRate ? 1.0 : speed;
    const double interval = static_cast<double>(s.seconds) * s.speedK;
    if (!(rate > 0) || !(interval > 0) || !std::isfinite(interval)) continue;
    // The steps after which the pose and the frame shown both start again.
    std::int64_t poseSteps = 1;
    const bool moves = s.rect && s.move != glm::vec2(0);
    const bool turns = s.rect && s.angle != 0;
    if ((moves || turns) && s.count > 0) {
      poseSteps = s.count;
    } else if (moves) {
      return std::nullopt;  // slides on for ever
    } else if (turns) {
      poseSteps = 0;  // a whole number of turns
      for (std::int64_t n = 1; n <= 3600 && poseSteps == 0; ++n)
        if (const double rest = std::fmod(std::abs(static_cast<double>(s.angle)) * n, 360.0);
            rest < 1e-3 || rest > 360 - 1e-3)
          poseSteps = n;
      if (poseSteps == 0) return std::nullopt;
    }
    const std::int64_t frameSteps = s.frames.empty() ? 1 : static_cast<std::int64_t>(s.frames.size());
    const std::int64_t cycleSteps = std::lcm(poseSteps, frameSteps);
    if (cycleSteps > 1 || moves || turns) cycles.push_back(static_cast<double>(cycleSteps) * interval / rate);
  }
  return CommonPeriod(cycles, kLongestLoop);
}
