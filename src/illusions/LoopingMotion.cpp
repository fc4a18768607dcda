#include "illusions/LoopingMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

std::optional<double> LoopSeconds(const rt::SceneObject& illusion, float speed, double longest) {
  std::vector<double> periods;
  for (const LoopingMotion* driver :
       illusion.GetComponentsInChildren<LoopingMotion>(rt::SceneObject::Inactive::Include)) {
    const std::optional<double> period = driver->LoopSeconds(speed);
    if (!period) return std::nullopt;
    if (*period > 0) periods.push_back(*period);
  }
  return CommonPeriod(periods, longest);
}

std::optional<double> CommonPeriod(const std::vector<double>& periods, double longest) {
  if (periods.empty()) return 0.0;
  const double base = *std::max_element(periods.begin(), periods.end());
  // The least multiple of the longest period that every other period divides.
  for (double loop = base; loop <= longest * (1 + 1e-9); loop += base) {
    const bool common = std::all_of(periods.begin(), periods.end(), [loop](double p) {
      const double turns = loop / p;
      return std::abs(turns - std::round(turns)) <= 1e-4 * turns;
    });
    if (common) return loop;
  }
  return std::nullopt;
}
