#pragma once
// An image: a sprite (or plain white when none) drawn in the object's rectangle.
//
// Types:
//  - Simple: the sprite stretched over the rectangle; with preserveAspect, the largest rectangle of
//    the sprite's aspect centred inside it.
//  - Sliced: nine-slice by the sprite's border (left, bottom, right, top, in sprite pixels shown at
//    100/ppu canvas units each): corners keep their size, edges stretch along one axis, the centre
//    along both (omitted when fillCenter is false). When the rectangle is smaller than the two
//    borders of an axis, both borders shrink in proportion. A sprite without border draws Simple.
//  - Filled: only a fraction (fillAmount, 0..1) is drawn. Horizontal grows from the left edge
//    (origin Left) or from the right (origin Right); Radial360 sweeps around the centre starting at
//    the origin edge's midpoint (Bottom, Right, Top, Left), clockwise or counter-clockwise.

#include <glm/glm.hpp>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace rt {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Radial360 };
  // Horizontal uses Left and Right; Radial360 uses all four.
  enum class FillOrigin { Bottom, Right, Top, Left };

  SpritePtr sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple and Filled
  bool fillCenter = true;       // Sliced
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1; NaN is ignored

  // Sets the rectangle's size to the sprite's native size (NativeSize()); nothing without sprite.
  void SetNativeSize();

  void BuildMesh(UiMesh& mesh, float pixelsPerUnit) const override;

  // The geometry of each type for a given rectangle, the same BuildMesh uses (for tests and tools);
  // each appends to `mesh`.
  static void BuildSimple(UiMesh& mesh, const RectF& rect, const Sprite* sprite, Color color,
                          bool preserveAspect);
  static void BuildSliced(UiMesh& mesh, const RectF& rect, const Sprite& sprite, Color color,
                          bool fillCenter);
  static void BuildFilled(UiMesh& mesh, const RectF& rect, const Sprite* sprite, Color color,
                          bool preserveAspect, FillMethod method, FillOrigin origin, bool clockwise,
                          float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace rt
