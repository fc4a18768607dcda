#pragma once
// The base of the UI components that draw something in their object's UiRect (Image, Text).
//
// A graphic on an object without a UiRect, or outside every canvas's tree, draws nothing. What the user sees
// is its colour times the effective alpha of the UI groups above it (UiGroup.h).

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Geometry.h"

namespace rt {

class UiRect;

class Graphic : public Component {
 public:
  Color color = Color::White();  // straight alpha
  bool raycastTarget = true;     // pointer hit tests consider this graphic

  void SetAlpha(float alpha) { color.a = alpha; }  // the colour's alpha only

  UiRect* Rect() const;  // the UiRect of the same object, or nullptr

  // Fills `mesh` (cleared first) with what this graphic draws, in its rectangle's local space.
  // `pixelsPerUnit` is the number of target pixels per canvas unit, for graphics whose raster
  // depends on the size they are shown at (text).
  virtual void BuildMesh(UiMesh& mesh, float pixelsPerUnit) const = 0;
};

}  // namespace rt
