#pragma once
// A UI rectangle: where a UI element sits inside its parent's rectangle.
//
// anchorMin / anchorMax are fractions (0..1) of the parent rectangle; equal anchors pin the element
// to one point, different ones stretch it with the parent. The element's size is the anchors' span
// of the parent plus sizeDelta. The pivot (0..1 of the element's own size) is the point the element
// is placed, rotated and scaled about.
//
// The object's Transform local position is the single source of truth for placement: the anchored
// position is derived, localPosition.xy = anchor reference point + anchoredPosition, where the
// anchor reference point is the point of the parent rectangle between the two anchors at the
// fraction given by the pivot. A tween of local x and a tween of the anchored position therefore
// move the same thing. Local z is left alone.
//
// The parent rectangle is the UiRect of the parent object; an element without one (a root such as
// the canvas) has a rectangle of exactly sizeDelta, and its anchored position is its local position.
//
// Traps:
//  - Changing a rectangle's size, anchors or pivot keeps the anchored positions of every UiRect below
//    it, so children pinned to a corner follow the corner (their local positions are updated).
//  - Changing the parent object (Transform::SetParent) keeps the local position, so the anchored
//    position is re-derived against the new parent.

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Geometry.h"

namespace rt {

class Camera;

class UiRect : public Component {
 public:
  // Defaults: centred anchors and pivot, 100 x 100.
  UiRect() = default;

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  glm::vec2 Pivot() const { return pivot_; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 anchor);  // keeps this element's anchored position
  void SetAnchorMax(glm::vec2 anchor);  // keeps this element's anchored position
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 pivot);  // keeps the anchored position, so the rectangle shifts
  void SetSizeDelta(glm::vec2 sizeDelta);
  // Sets sizeDelta so that the rectangle gets this size under the current anchors.
  void SetSize(glm::vec2 size);

  glm::vec2 AnchoredPosition() const;            // the pivot's offset from the anchor reference point
  void SetAnchoredPosition(glm::vec2 position);  // moves the local position; z kept

  // The rectangle in local coordinates relative to the pivot: x = -pivot.x * width, and so on.
  RectF Rect() const;
  glm::vec2 Size() const { return Rect().Size(); }
  // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> WorldCorners() const;

  // The UiRect of the parent object, or nullptr.
  UiRect* ParentRect() const;

  // Screen pixels (origin lower-left, see Screen.h) to this rectangle's local coordinates (relative
  // to the pivot, in the rectangle's plane). `camera` null means Camera::Main(); none when there is
  // no camera or the rectangle's plane is edge-on to the view.
  std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen, const Camera* camera = nullptr) const;
  // The screen point falls inside Rect() (edges included, within 1/1000 of a canvas unit).
  bool ContainsScreenPoint(glm::vec2 screen, const Camera* camera = nullptr) const;

 private:
  glm::vec2 AnchorReference() const;  // in the parent's local space
  template <class F>
  void ChangeKeepingDescendants(F&& change);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100, 100};
};

}  // namespace rt
