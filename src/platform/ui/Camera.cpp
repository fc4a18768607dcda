/*
 * Finds the world's active camera and converts between screen pixels and world units. Both
 * conversions measure from the viewport's centre, which matches the camera's position, and share
 * one scale. Depth passes through unscaled, so each conversion undoes the other.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace rt {

Camera* Camera::Main() {
  // Hit tests ask for every element; the search runs only when the last answer stopped being active.
  static Ref<Camera> cached;
  // While no camera is active nothing is kept, and each call searches again.
  if (Camera* c = cached.Get(); c && c->Owner().ActiveInHierarchy()) return c;
  World* world = World::CurrentOrNull();
  cached = world ? world->FindFirst<Camera>(World::Inactive::Skip) : nullptr;
  return cached.Get();
}

RectF Camera::PixelRect() const { return Screen::Viewport(); }

float Camera::Aspect() const {
  const RectF vp = PixelRect();
  return vp.width / vp.height;
}

// The full view height is twice orthographicSize: 960 pixels at 9.6 give 960 / 19.2 = 50.
float Camera::PixelsPerWorldUnit() const { return PixelRect().height / (2 * orthographicSize); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const RectF vp = PixelRect();
  const glm::vec3 eye = GetTransform().Position();
  const float perPixel = 1 / PixelsPerWorldUnit();
  const glm::vec2 fromCentre = glm::vec2(screen) - vp.Center();
  return {eye.x + fromCentre.x * perPixel, eye.y + fromCentre.y * perPixel, eye.z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const RectF vp = PixelRect();
  const glm::vec3 eye = GetTransform().Position();
  const float ppu = PixelsPerWorldUnit();
  const glm::vec2 c = vp.Center();
  return {c.x + (world.x - eye.x) * ppu, c.y + (world.y - eye.y) * ppu, world.z - eye.z};
}

}  // namespace rt
