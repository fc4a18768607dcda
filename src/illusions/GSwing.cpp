/*
 * Adds a sine offset to each picture's recorded pose, driven by one clock shared by all entries.
 * Activation must record the poses before anything calls Pose, which computes from them and not
 * from the current transform, so rounding never builds up and deactivation can write them back
 * exactly.
 */
#include "illusions/GSwing.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "illusions/MotionSpeed.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"

void GSwing::OnActivate() {
  elapsed_ = 0;
  for (std::size_t i = 0; i < swings.size(); ++i) {
    SwingSet& s = swings[i];
    rt::UiRect* rect = s.rect.Get();
    if (!rect) {
      rt::Log::Error("GSwing on \"{}\": swings[{}] has no picture (field \"rect\"); skipped", Owner().Name(),
                     i);
      continue;
    }
    const rt::Transform& t = rect->GetTransform();
    s.startPos = t.LocalPosition();
    s.startRot = t.LocalRotation();
    s.startScale = t.LocalScale();
    Pose(s);
  }
}

void GSwing::OnUpdate() {
  const float speed = illusions::MotionSpeed();
  if (speed == 0) return;
  // Speed scales the clock's increment, not the period, so a change alters the pace without making
  // the pictures jump.
  elapsed_ += static_cast<double>(GetWorld().Time().gameDelta) * speed;
  for (SwingSet& s : swings) Pose(s);
}

void GSwing::Pose(SwingSet& s) const {
  rt::UiRect* rect = s.rect.Get();
  // The speed passed is 1 because elapsed_ already contains it. With a 2 s period and phase 0,
  // elapsed_ 0.5 gives 0.25 turns and wave 1, the largest offset.
  const float period = illusions::CycleSeconds(kPeriodSeconds, 1, s.speedK);
  if (!rect || period <= 0) return;
  const double turns = elapsed_ / period + s.phase;
  const float wave = static_cast<float>(std::sin(2 * glm::pi<double>() * turns));
  if (!std::isfinite(wave)) return;
  rt::Transform& t = rect->GetTransform();
  t.SetLocalPosition(s.startPos + glm::vec3(s.move * wave, 0));
  t.SetLocalRotation(s.startRot * glm::angleAxis(glm::radians(s.angle * wave), glm::vec3(0, 0, 1)));
  t.SetLocalScale(s.startScale * (1 + s.scale * wave));
}

void GSwing::OnDeactivate() {
  for (SwingSet& s : swings)
    if (rt::UiRect* rect = s.rect.Get()) {
      rt::Transform& t = rect->GetTransform();
      t.SetLocalPosition(s.startPos);
      t.SetLocalRotation(s.startRot);
      t.SetLocalScale(s.startScale);
    }
}

std::optional<double> GSwing::LoopSeconds(float speed) const {
  std::vector<double> cycles;
  for (const SwingSet& s : swings) {
    const float cycle = illusions::CycleSeconds(kPeriodSeconds, speed, s.speedK);
    // Entries that have no picture or never change pose are left out, so they cannot lengthen the
    // common loop.
    if (cycle > 0 && s.rect && (s.move != glm::vec2(0) || s.angle != 0 || s.scale != 0))
      cycles.push_back(cycle);
  }
  return CommonPeriod(cycles, kLongestLoop);
}
