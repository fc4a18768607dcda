#pragma once
// Easing curves: the standard Penner set, and the lookup of a curve by name for authored data.
//
// A curve maps linear progress t in [0, 1] to eased progress; every curve gives 0 at t = 0 and 1 at
// t = 1. Back overshoots beyond [0, 1] and Elastic oscillates around the ends; the others stay inside.
// A tween that names no curve uses kDefaultEase.

#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// clang-format off
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve of every tween that sets none: fast at first, settling gently (1 - (1 - t)^2).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseValue(Ease ease, float t);   // eased progress; t outside [0, 1] is clamped
std::string_view EaseName(Ease ease);  // "Linear", "InSine", ... as the enumerators are spelled

// The curve named `name` (exact, case-sensitive, as EaseName spells it). An unknown name logs one
// error line naming it and `context` (where the name came from, e.g. a file and field) and returns
// none: there is no silent fallback to the default curve.
std::optional<Ease> EaseFromName(std::string_view name, std::string_view context);

}  // namespace rt
