#include "demo/DragStrip.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace demo {

void DragStrip::OnBeginDrag(const rt::PointerEvent&) {}

void DragStrip::OnDrag(const rt::PointerEvent& event) {
  auto* rect = GetComponent<rt::UiRect>();
  const float scale = rt::Canvas::ScaleFactor();
  if (!rect || scale <= 0) return;
  glm::vec2 p = rect->AnchoredPosition();
  p.x = std::clamp(p.x + event.delta.x / scale, std::min(minX, maxX), std::max(minX, maxX));
  rect->SetAnchoredPosition(p);
}

void DragStrip::OnEndDrag(const rt::PointerEvent&) { ++drags_; }

}  // namespace demo
