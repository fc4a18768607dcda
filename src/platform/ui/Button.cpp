#include "platform/ui/Button.h"

#include "platform/ui/ComponentCopy.h"

namespace rt {

void Button::Press() {
  if (IsActive() && IsInteractable()) onClick_.Publish(Unit{});
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

namespace {
const bool registered_ = RegisterCopyable<Button>(
    "Button",
    [](const Button& from, Button& to, const CopyMap& map) { CopySelectableFields(from, to, map); });
}  // namespace

}  // namespace rt
