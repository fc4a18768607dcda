#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/tween/EaseCurves.h"

namespace rt {

namespace {
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
}  // namespace

float EaseValue(Ease ease, float t) { return detail::EvaluateEase(ease, std::clamp(t, 0.0f, 1.0f)); }

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<Ease> EaseFromName(std::string_view name, std::string_view context) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  Log::Error("tween: unknown ease \"{}\" ({}); expected a name such as Linear, InSine or OutQuad", name,
             context);
  return std::nullopt;
}

}  // namespace rt
