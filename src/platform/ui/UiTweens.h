#pragma once
// Tween starters for the UI, on top of the tween library (Tweens.h); each returns the Tween handle
// for configuration, and ends quietly when its target is destroyed:
//
//   Tweens::Fade(screenGroup, 1, GameSeconds{0.3}).SetId(Owner().Name());
//   Tweens::FillAmount(progress, 1, GameSeconds{timeLoading}).SetEase(Ease::Linear).OnComplete([this] { ready
//   = true; }); Tweens::AnchorPosX(knob, on ? range.y : range.x, GameSeconds{0.2}).SetId(Owner().Name());

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/tween/Tweens.h"

namespace rt {

class Graphic;
class Image;
class UiGroup;
class UiRect;

namespace Tweens {

Tween ToColor(Graphic& graphic, Color end, TweenDuration duration);    // the whole colour, alpha included
Tween Fade(Graphic& graphic, float endAlpha, TweenDuration duration);  // the colour's alpha only
Tween Fade(UiGroup& group, float endAlpha, TweenDuration duration);    // the group's alpha (0..1)
Tween FillAmount(Image& image, float end, TweenDuration duration);     // 0..1
Tween AnchorPos(UiRect& rect, glm::vec2 end, TweenDuration duration);  // the anchored position
Tween AnchorPosX(UiRect& rect, float end, TweenDuration duration);     // its x only; y is left alone

}  // namespace Tweens
}  // namespace rt
