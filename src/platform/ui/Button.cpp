#include "platform/ui/Button.h"

#include "platform/scene/TypeRegistry.h"

namespace rt {

RT_COMPONENT(Button, "Button").Base<Selectable>();

void Button::Press() {
  if (IsActive() && IsInteractable()) onClick_.Publish(Unit{});
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace rt
