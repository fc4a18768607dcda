#include "kit/CustomShapeButton.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

// One axis of the nine-slice mapping: `a` from the rectangle's low edge, `size` the rectangle's
// extent, `low`/`high` the sprite's borders, `start`/`extent` the sprite's part of the texture.
float SlicedAxis(float a, float size, float low, float high, float start, float extent) {
  if (a < low) return start + a;
  if (a > size - high) return start + extent - (size - a);
  if (size - low - high <= 0) return low + start;  // no middle left to stretch
  return low + start + (a - low) / (size - low - high) * (extent - low - high);
}

}  // namespace

void CustomShapeButton::OnFirstFrame() { _image = GetComponent<rt::Image>(); }

bool CustomShapeButton::IsHitPointValid(glm::vec2 sp, const rt::Camera* eventCamera) {
  if (!_image) _image = GetComponent<rt::Image>();  // asked before its first frame
  rt::Image* image = _image.Get();
  if (!image) return GiveUp(Unshaped("no Image on the object"));
  _sprite = image->sprite;
  if (!_sprite) return GiveUp(Unshaped("the Image has no sprite"));
  const rt::UiRect* rectTransform = GetComponent<rt::UiRect>();
  if (!rectTransform) return GiveUp(Unshaped("no UiRect on the object"));
  const std::optional<glm::vec2> local = rectTransform->ScreenToLocal(sp, eventCamera);
  if (!local) return false;

  const rt::RectF rect = rectTransform->Rect();
  const glm::vec2 size = rect.Size();
  if (!(size.x > 0 && size.y > 0)) return false;  // nothing to hit
  const glm::vec2 pivot = rectTransform->Pivot();
  const float a = local->x + pivot.x * size.x;
  const float b = local->y + pivot.y * size.y;
  const rt::RectF t = _sprite->TextureRect();
  float x, y;
  if (image->type == rt::Image::Type::Sliced) {
    const glm::vec4 border = _sprite->Border();  // left, bottom, right, top
    x = SlicedAxis(a, size.x, border.x, border.z, t.x, t.width);
    y = SlicedAxis(b, size.y, border.y, border.w, t.y, t.height);
  } else {
    x = t.x + a * t.width / size.x;
    y = t.y + b * t.height / size.y;
  }
  // The texture clamps coordinates to its edge; clamping here first keeps the conversion defined.
  const auto texelOf = [](float v, int extent) {
    return static_cast<int>(std::floor(std::clamp(v, 0.0f, static_cast<float>(extent))));
  };
  const auto& texture = *_sprite->GetTexture();
  const rt::PixelRead texel = _sprite->GetPixel(texelOf(x, texture.Width()), texelOf(y, texture.Height()));
  if (texel.error == rt::PixelError::NotReadable)
    return GiveUp(
        "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write "
        "Enabled'\n" +
        texel.message);
  return texel.color.a > 0;
}

std::string CustomShapeButton::Unshaped(const char* why) const {
  return fmt::format("CustomShapeButton on \"{}\": {}; it is hit on its whole rectangle", Owner().Name(),
                     why);
}

bool CustomShapeButton::GiveUp(const std::string& message) {
  rt::Log::Error(message);
  Destroy();
  return true;
}
