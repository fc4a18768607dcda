#include "platform/ui/UiTweens.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {

Tween Tweens::ToColor(Graphic& graphic, Color end, TweenDuration duration) {
  return To(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, end, duration);
}

Tween Tweens::Fade(Graphic& graphic, float endAlpha, TweenDuration duration) {
  return To(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; }, endAlpha,
      duration);
}

Tween Tweens::Fade(UiGroup& group, float endAlpha, TweenDuration duration) {
  return To(group, &UiGroup::Alpha, &UiGroup::SetAlpha, endAlpha, duration);
}

Tween Tweens::FillAmount(Image& image, float end, TweenDuration duration) {
  return To(image, &Image::FillAmount, &Image::SetFillAmount, end, duration);
}

Tween Tweens::AnchorPos(UiRect& rect, glm::vec2 end, TweenDuration duration) {
  return To(rect, &UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition, end, duration);
}

Tween Tweens::AnchorPosX(UiRect& rect, float end, TweenDuration duration) {
  return To(
      rect, [](UiRect& r) { return r.AnchoredPosition().x; },
      [](UiRect& r, float x) {
        r.SetAnchoredPosition({x, r.AnchoredPosition().y});
      },
      end, duration);
}

}  // namespace rt
