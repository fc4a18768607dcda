#pragma once
// The hit filter of a round or irregular button: the Image on the same object is hit only where
// its sprite is not fully transparent, so a tap beside the visible shape goes to what lies behind.
//
// The point is mapped from the rectangle into the sprite's texture: linearly for simple and filled
// images, by the nine-slice zones for sliced ones (the borders keep their pixels, the middle
// stretches), and the texel's alpha decides (> 0 hits). One texel read per test, no allocation.
//
// The sprite must be readable (its .sprite.json says "readable": true). An unreadable texture, an
// image without a sprite, or no Image at all is one error line; the filter then removes itself and
// the button is hit on its whole rectangle, this test included.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Sprite.h"

namespace rt {
class Image;
}

class CustomShapeButton : public rt::Component, public rt::HitFilter {
 public:
  // `sp` in screen pixels; `eventCamera` the UI's camera (null: the main camera).
  bool IsHitPointValid(glm::vec2 sp, const rt::Camera* eventCamera);
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const rt::Camera* camera) override {
    return IsHitPointValid(screenPoint, camera);
  }

 protected:
  void OnFirstFrame() override;

 private:
  std::string Unshaped(const char* why) const;
  bool GiveUp(const std::string& message);  // logs, removes the filter, answers a hit

  rt::Ref<rt::Image> _image;
  rt::SpritePtr _sprite;
};
