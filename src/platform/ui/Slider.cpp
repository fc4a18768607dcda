#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace rt {

float Slider::Clamp(float value) const {
  value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value, Notify notify) {
  if (!std::isfinite(value)) return;
  const float previous = Value();
  value_ = Clamp(value);
  if (value_ == previous) return;
  UpdateVisuals();
  if (notify == Notify::Yes) onValueChanged_.Publish(value_);
}

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  if (std::abs(span) <= 1e-6f * std::max({1.0f, std::abs(minValue), std::abs(maxValue)})) return 0;
  return std::clamp((Value() - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized, Notify notify) {
  if (!std::isfinite(normalized)) return;
  const float t = std::clamp(normalized, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t, notify);
}

int Slider::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

UiRect* Slider::ClickRect() const {
  if (UiRect* handle = handleRect.Get(); handle && handle->ParentRect()) return handle->ParentRect();
  if (UiRect* fill = fillRect.Get(); fill && fill->ParentRect()) return fill->ParentRect();
  return GetComponent<UiRect>();
}

void Slider::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return;
  Selectable::OnPointerDown(event);
  grabOffset_ = {0, 0};
  UiRect* handle = handleRect.Get();
  if (handle && handle->ContainsScreenPoint(event.pressPosition, event.camera.Get())) {
    if (auto local = handle->ScreenToLocal(event.pressPosition, event.camera.Get())) grabOffset_ = *local;
    return;
  }
  SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
  UiRect* area = ClickRect();
  if (!area) return;
  const RectF r = area->Rect();
  const int axis = Axis();
  const float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  const auto local = area->ScreenToLocal(event.position, event.camera.Get());
  if (!local) return;
  const glm::vec2 along = *local - r.Min() - grabOffset_;
  const float t = std::clamp(along[axis] / length, 0.0f, 1.0f);
  const float n = Reversed() ? 1 - t : t;
  const float value = minValue + (maxValue - minValue) * n;
  for (float detent : snapValues)
    if (snapDistance > 0 && std::abs(value - detent) <= snapDistance) {
      SetValue(detent);
      return;
    }
  SetNormalizedValue(n);
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Axis();
  const float at = Reversed() ? 1 - n : n;
  if (UiRect* fill = fillRect.Get()) {
    glm::vec2 min{0, 0}, max{1, 1};
    Image* image = fill->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled)
      image->SetFillAmount(n);
    else if (Reversed())
      min[axis] = at;
    else
      max[axis] = at;
    fill->SetAnchors(min, max);
  }
  if (UiRect* handle = handleRect.Get()) {
    glm::vec2 min{0, 0}, max{1, 1};
    min[axis] = max[axis] = at;
    handle->SetAnchors(min, max);
  }
}

void Slider::OnActivate() {
  Selectable::OnActivate();
  UpdateVisuals();
}

void Slider::OnUpdate() {
  Selectable::OnUpdate();
  UpdateVisuals();
}

// Described here, where the private state is reachable; RegisterUiTypes calls it.
void DescribeSliderFields() {
  RegisterComponent<Slider>("Slider")
      .Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("snapValues", &Slider::snapValues)
      .Field("snapDistance", &Slider::snapDistance)
      .Field("value", &Slider::value_);
}

}  // namespace rt
