#include "platform/ui/Toggle.h"

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace rt {

void Toggle::SetIsOn(bool on, Notify notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (notify == Notify::Yes) onValueChanged_.Publish(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsActive() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnActivate() {
  Selectable::OnActivate();
  ShowGraphic();
}

void Toggle::OnUpdate() {
  Selectable::OnUpdate();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  Graphic* g = graphic.Get();
  if (!g) return;
  SceneObject& shown = g->Owner();
  if (Owner().GetTransform().IsChildOf(shown.GetTransform())) {
    if (refused_ == g) return;  // said once
    refused_ = g;
    Log::Error(
        "Toggle \"{}\": its graphic sits on the toggle's own object or above it and cannot be hidden; "
        "put the graphic on a child",
        Owner().Name());
    return;
  }
  if (shown.ActiveSelf() != isOn_) shown.SetActive(isOn_);
}

// Described here, where the private state is reachable; RegisterUiTypes calls it.
void DescribeToggleFields() {
  RegisterComponent<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Field("isOn", &Toggle::isOn_);
}

}  // namespace rt
