#include "illusions/MotionSpeed.h"

#include <cmath>

#include "state/HPreferences.h"

namespace illusions {

float MotionSpeed() {
  const float speed = HPreferences::speedMain().Value();
  return std::isfinite(speed) && speed > 0 ? speed : 0.0f;
}

float CycleSeconds(float base, float speed, float speedK) {
  if (!(speed > 0) || !std::isfinite(speedK) || !(speedK > 0)) return 0;
  const float seconds = base / speed * speedK;
  return std::isfinite(seconds) ? seconds : 0.0f;
}

}  // namespace illusions
