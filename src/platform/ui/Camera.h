#pragma once
// The orthographic camera that shows the canvas.
//
// It looks along +z from its position; its rotation is not used. orthographicSize is half the
// visible height in world units: the default 9.6 shows exactly the 1920-unit-high canvas (world
// units = canvas units / 100). The view fills the letterboxed viewport of the screen (Screen.h), so
// conversions keep the canvas's portrait aspect whatever the window's shape.

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Geometry.h"

namespace rt {

class Camera : public Component {
 public:
  float orthographicSize = 9.6f;           // half the view height, world units; > 0
  Color backgroundColor = Color::Black();  // fills the viewport before the canvases are drawn

  // The first active camera of the world (loaded scenes in load order, then the persistent scene),
  // or nullptr when there is none. The answer is kept while that camera stays active.
  static Camera* Main();

  RectF PixelRect() const;  // the viewport in screen pixels
  float Aspect() const;     // viewport width / height

  // Screen pixels to world; screen.z is the distance in front of the camera (world z = camera z +
  // screen.z), as with the depth of a pointer position.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // World to screen pixels; the result's z is the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // Screen pixels per world unit.
  float PixelsPerWorldUnit() const;
};

}  // namespace rt
