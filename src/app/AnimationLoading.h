#pragma once
// The loading overlay's animated indicator: images that swing sideways and bob and pulse with
// their position, every frame while the indicator is active. With t the game time since start:
//
//   p = the image's world x;   local position = (cos((t + 6) * speed) * sinCosV2.x, cos(p) * sinCosV2.y, 0)
//   q = its world x after that; local scale  = cos(q) * sizeCircle on all three axes
//
// Cosines take radians and world units (canvas units / 100), so how it looks depends on where the
// images sit: authored under a parent at world x 0 and swinging well within +/- pi/2 world units,
// the images are largest in the middle and shrink towards the sides. The indicator keeps no state.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Image;
}

class AnimationLoading : public rt::Component {
 public:
  // One animated image (plain data, authored).
  struct Oval {
    rt::Ref<rt::Image> img;
    float speed = 0;  // angular speed of the sideways swing, radians per second
  };

  std::vector<Oval> images;
  glm::vec2 sinCosV2{0, 0};  // x: sideways amplitude, y: vertical amplitude (local units)
  float sizeCircle = 2.0f;   // scale amplitude

 protected:
  void OnUpdate() override;

 private:
  bool reportedMissing_ = false;  // an Oval without image is reported once
};
