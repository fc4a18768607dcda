/*
 * Computes a UI element's rectangle from its anchors, pivot and size delta, and converts between
 * anchored, local, world and screen coordinates. Sizes are worked out on demand by recursing up
 * the parents, so no cached size can go stale. Only the local position is stored for placement,
 * which is why the geometry setters go through ChangeKeepingDescendants: it saves the anchored
 * positions, applies the change and writes them back.
 */
#include "platform/ui/UiRect.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/Camera.h"

namespace rt {

UiRect* UiRect::ParentRect() const {
  SceneObject* parent = Owner().Parent();
  return parent ? parent->GetComponent<UiRect>() : nullptr;
}

// For a 200 x 100 parent with a centred pivot, Min() is (-100, -50), so anchors both at (1, 1)
// give (100, 50), its upper-right corner. Without a parent rectangle the reference is the origin.
glm::vec2 UiRect::AnchorReference() const {
  const UiRect* parent = ParentRect();
  if (!parent) return {0, 0};
  const RectF pr = parent->Rect();
  const glm::vec2 aMin = pr.Min() + anchorMin_ * pr.Size();
  const glm::vec2 aMax = pr.Min() + anchorMax_ * pr.Size();
  return aMin + (aMax - aMin) * pivot_;
}

RectF UiRect::Rect() const {
  glm::vec2 size = sizeDelta_;
  // In a parent 200 wide, anchors 0 to 1 with a size delta of -20 give a width of 180.
  if (const UiRect* parent = ParentRect()) size += (anchorMax_ - anchorMin_) * parent->Rect().Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 UiRect::AnchoredPosition() const {
  return glm::vec2(GetTransform().LocalPosition()) - AnchorReference();
}

void UiRect::SetAnchoredPosition(glm::vec2 position) {
  Transform& t = GetTransform();
  const glm::vec2 xy = AnchorReference() + position;
  t.SetLocalPosition({xy.x, xy.y, t.LocalPosition().z});
}

// Runs `change` on this rectangle's geometry, keeping its own anchored position and those of every
// UiRect below it (inactive ones too).
template <class F>
void UiRect::ChangeKeepingDescendants(F&& change) {
  // Anchored positions must be read before the change, since they derive from the old geometry.
  // The order of restoring does not matter: a reference point depends on the parent's size and
  // pivot, not on where the parent is.
  std::vector<std::pair<UiRect*, glm::vec2>> kept;
  for (UiRect* r : Owner().GetComponentsInChildren<UiRect>(SceneObject::Inactive::Include))
    kept.emplace_back(r, r->AnchoredPosition());
  change();
  for (auto& [r, anchored] : kept) r->SetAnchoredPosition(anchored);
}

void UiRect::SetAnchorMin(glm::vec2 anchor) {
  if (anchor == anchorMin_) return;
  ChangeKeepingDescendants([&] { anchorMin_ = anchor; });
}

void UiRect::SetAnchorMax(glm::vec2 anchor) {
  if (anchor == anchorMax_) return;
  ChangeKeepingDescendants([&] { anchorMax_ = anchor; });
}

void UiRect::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeKeepingDescendants([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void UiRect::SetPivot(glm::vec2 pivot) {
  if (pivot == pivot_) return;
  ChangeKeepingDescendants([&] { pivot_ = pivot; });
}

void UiRect::SetSizeDelta(glm::vec2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  ChangeKeepingDescendants([&] { sizeDelta_ = sizeDelta; });
}

void UiRect::SetSize(glm::vec2 size) {
  glm::vec2 span{0, 0};
  if (const UiRect* parent = ParentRect()) span = (anchorMax_ - anchorMin_) * parent->Rect().Size();
  // With a span of 200, asking for a width of 150 stores -50.
  SetSizeDelta(size - span);
}

std::array<glm::vec3, 4> UiRect::WorldCorners() const {
  const RectF r = Rect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

std::optional<glm::vec2> UiRect::ScreenToLocal(glm::vec2 screen, const Camera* camera) const {
  if (!camera) camera = Camera::Main();
  if (!camera) return std::nullopt;
  // Casts a ray along world +z from the screen point and intersects it with the rectangle's plane,
  // then takes the hit into local space. The view direction is fixed, so a rotated camera is not
  // accounted for in it.
  const glm::vec3 origin = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  const glm::vec3 direction{0, 0, 1};
  const glm::mat4 world = GetTransform().LocalToWorld();
  const glm::vec3 planePoint{world[3]};
  const glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
  const float facing = glm::dot(direction, normal);
  // Also true when the x or y scale is zero, as the cross product then vanishes; the division
  // below needs a nonzero value.
  if (std::abs(facing) < 1e-9f) return std::nullopt;
  const float t = glm::dot(planePoint - origin, normal) / facing;
  const glm::vec3 local = glm::inverse(world) * glm::vec4(origin + t * direction, 1);
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;  // scaled to nothing
  return glm::vec2(local);
}

bool UiRect::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const {
  const auto local = ScreenToLocal(screen, camera);
  if (!local) return false;
  // A point on an edge stays inside despite the rounding of the two matrix inversions on the way.
  constexpr float kTolerance = 1e-3f;
  const RectF r = Rect();
  return RectF{r.x - kTolerance, r.y - kTolerance, r.width + 2 * kTolerance, r.height + 2 * kTolerance}
      .Contains(*local);
}

}  // namespace rt
