#pragma once
// The root of a UI tree. Its object's UiRect becomes the reference rectangle of 1080 x 1920 canvas
// units, centred on the world origin and scaled to world units (1 world unit = 100 canvas units), so
// the main camera's default view shows it exactly; on the screen it is scaled to the window and
// letterboxed to its portrait aspect.
//
// Drawing: every canvas on a root object of a live scene is drawn with the main camera, in the order
// of sortingOrder (lower first), then of the scene walk (loaded scenes, then the persistent one);
// inside a canvas, hierarchy order, depth first, later siblings on top. A Canvas on a non-root
// object has no effect of its own (its tree is drawn with its root's canvas).
//
// Traps:
//  - The Canvas needs a UiRect on the same object (UiBuilder::CreateCanvas makes both); without one
//    it logs an error on creation and draws nothing.
//  - It fixes its object's pose and rectangle on creation and activation: do not move a canvas.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace rt {

class UiRect;

class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080, 1920};
  static constexpr float kUnitsPerWorldUnit = 100;

  int sortingOrder = 0;  // canvases with a higher order draw on top (overlays, advertisements)

  // The canvas whose tree holds `object` (the canvas of its root), or nullptr.
  static Canvas* Of(const SceneObject& object);
  // Screen pixels per canvas unit under the main camera (0.5 at 540 x 960).
  static float ScaleFactor();

  UiRect* Rect() const;

  // Puts the object at the world origin with scale 1/100 and the rectangle at the reference size.
  void ApplyLayout();

 protected:
  void OnCreate() override;
  void OnActivate() override;
};

}  // namespace rt
