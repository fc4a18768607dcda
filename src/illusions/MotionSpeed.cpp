#include "illusions/MotionSpeed.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ProcessStatics.h"
#include "platform/format/NumberFormat.h"
#include "state/HPreferences.h"

namespace illusions {

namespace {
Moderation moderation;
const rt::StaticReset resetModeration([] { moderation = {}; });
}  // namespace

float MotionSpeed() {
  const float speed = HPreferences::speedMain().Value();
  return std::isfinite(speed) && speed > 0 ? speed : 0.0f;
}

float CycleSeconds(float base, float speed, float speedK) {
  if (!(speed > 0) || !std::isfinite(speedK) || !(speedK > 0)) return 0;
  const float seconds = base / speed * speedK;
  return std::isfinite(seconds) ? seconds : 0.0f;
}

void SetModeration(const Moderation& m) {
  moderation = m;
  if (!std::isfinite(moderation.factor)) moderation.factor = 0;
  moderation.factor = std::clamp(moderation.factor, 0.0f, 1.0f);
  if (!std::isfinite(moderation.cap) || moderation.cap < 0) moderation.cap = 0;
}

const Moderation& CurrentModeration() { return moderation; }

float RunningSpeed() {
  float speed = MotionSpeed();
  if (!moderation.on) return speed;
  if (moderation.cap > 0) speed = std::min(speed, moderation.cap);
  return speed * moderation.factor;
}

float TweenRate(float startSpeed) {
  if (!moderation.on || !(startSpeed > 0)) return 1;
  return RunningSpeed() / startSpeed;
}

}  // namespace illusions

namespace illusions {

std::string SpeedLabel(float speed) { return rt::FormatNumber(std::round(speed * 100) / 100, "G") + "x"; }

}  // namespace illusions
