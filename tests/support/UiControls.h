#pragma once
// What a user sees and presses on a loaded UI, for tests of layout: rectangles in canvas units
// (the 1080 x 1920 canvas, origin at its centre, y up) and the controls that take presses.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace test {

// `local` (in the rectangle's own coordinates) in canvas units; the bounds of its corners.
inline rt::RectF CanvasRectOf(const rt::UiRect& rect, const rt::RectF& local) {
  const rt::RectF own = rect.Rect();
  const auto corners = rect.WorldCorners();  // lower-left, upper-left, upper-right, lower-right
  const glm::vec2 origin = glm::vec2(corners[0]) * rt::Canvas::kUnitsPerWorldUnit;
  const glm::vec2 across = glm::vec2(corners[3] - corners[0]) * rt::Canvas::kUnitsPerWorldUnit;
  const glm::vec2 up = glm::vec2(corners[1] - corners[0]) * rt::Canvas::kUnitsPerWorldUnit;
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (glm::vec2 p : {local.Min(), local.Max(), glm::vec2(local.x, local.y + local.height),
                      glm::vec2(local.x + local.width, local.y)}) {
    const glm::vec2 t = own.width > 0 && own.height > 0 ? (p - own.Min()) / own.Size() : glm::vec2(0);
    const glm::vec2 at = origin + across * t.x + up * t.y;
    lo = glm::min(lo, at);
    hi = glm::max(hi, at);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
inline rt::RectF CanvasRectOf(const rt::UiRect& rect) { return CanvasRectOf(rect, rect.Rect()); }

// The rectangle as it lies unturned, about its centre, in canvas units: what a turning picture
// covers (the app's turning pictures are discs, which cover no more as they turn).
inline rt::RectF RestingRectOf(const rt::UiRect& rect) {
  const auto corners = rect.WorldCorners();  // lower-left, upper-left, upper-right, lower-right
  const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f * rt::Canvas::kUnitsPerWorldUnit;
  const float width = glm::length(glm::vec2(corners[3] - corners[0])) * rt::Canvas::kUnitsPerWorldUnit;
  const float height = glm::length(glm::vec2(corners[1] - corners[0])) * rt::Canvas::kUnitsPerWorldUnit;
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// Whether the two rectangles overlap, or come closer than `gap`.
inline bool Crowd(const rt::RectF& a, const rt::RectF& b, float gap = 0) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// The bounds of the text's laid-out glyph boxes in its rectangle's coordinates; none for an empty
// text.
inline std::optional<rt::RectF> InkOf(const rt::Text& text) {
  const rt::TextLayout& layout = text.Layout();
  if (layout.runs.empty()) return std::nullopt;
  glm::vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const auto& run : layout.runs) {
    if (run.text.find_first_not_of(' ') == std::string::npos) continue;
    lo = glm::min(lo, run.box.Min());
    hi = glm::max(hi, run.box.Max());
  }
  if (lo.x > hi.x) return std::nullopt;
  return rt::RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A graphic a press lands on: active, a raycast target, not hidden from hit tests by a group, and
// on an object with an active handler of presses, clicks or drags (itself or above it: what the
// input routes the press to).
inline bool TakesPresses(const rt::Graphic& g) {
  if (!g.IsActive() || !g.raycastTarget || dynamic_cast<const rt::Text*>(&g)) return false;
  for (const rt::SceneObject* o = &g.Owner(); o; o = o->Parent())
    if (const auto* group = o->GetComponent<rt::UiGroup>(); group && !group->blocksRaycasts) return false;
  for (const rt::SceneObject* o = &g.Owner(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->IsActive() && (dynamic_cast<const rt::PointerDownHandler*>(c.get()) ||
                            dynamic_cast<const rt::PointerClickHandler*>(c.get()) ||
                            dynamic_cast<const rt::BeginDragHandler*>(c.get())))
        return true;
  return false;
}

// "Canvas/Choose/back_choose"
inline std::string PathOf(const rt::SceneObject& o) {
  std::string path = o.Name();
  for (const rt::Transform* p = o.GetTransform().Parent(); p; p = p->Parent())
    path = p->Owner().Name() + "/" + path;
  return path;
}

}  // namespace test
