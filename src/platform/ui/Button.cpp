#include "platform/ui/Button.h"

namespace rt {

void Button::Press() {
  if (IsActive() && IsInteractable()) onClick_.Publish(Unit{});
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace rt
