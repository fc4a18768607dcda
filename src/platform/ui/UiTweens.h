#pragma once
// Tween starters for the UI, on top of the tween library (Tweens.h); each returns the Tween handle
// for configuration, and ends quietly when its target is destroyed:
//
//   Tweens::Fade(screenGroup, 1, 0.3f).SetId(Owner().Name());
//   Tweens::FillAmount(progress, 1, timeLoading).SetEase(Ease::Linear).OnComplete([this] { ready = true; });
//   Tweens::AnchorPosX(knob, on ? range.y : range.x, 0.2f).SetId(Owner().Name());

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/tween/Tweens.h"

namespace rt {

class Graphic;
class Image;
class UiGroup;
class UiRect;

namespace Tweens {

Tween ToColor(Graphic& graphic, Color end, float duration);    // the whole colour, alpha included
Tween Fade(Graphic& graphic, float endAlpha, float duration);  // the colour's alpha only
Tween Fade(UiGroup& group, float endAlpha, float duration);    // the group's alpha (0..1)
Tween FillAmount(Image& image, float end, float duration);     // 0..1
Tween AnchorPos(UiRect& rect, glm::vec2 end, float duration);  // the anchored position
Tween AnchorPosX(UiRect& rect, float end, float duration);     // its x only; y is left alone

}  // namespace Tweens
}  // namespace rt
