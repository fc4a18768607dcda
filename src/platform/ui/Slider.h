#pragma once
// The platform slider: a value between minValue and maxValue (whole numbers when wholeNumbers is
// set) that a press or a drag sets from the pointer's place along the slider, with a fill and a
// handle placed from the value and a value-changed event.
//
// Layout (standard for a slider control): `fillRect` and `handleRect` are UiRects inside areas of
// their own (their parents); the fill is stretched from the start of its area to the value, the
// handle is anchored at the value and stretched across the other axis. A fill whose Image is of
// type Filled shows the value through its fill amount instead. The area the pointer is measured in
// is the handle's parent, else the fill's parent, else the slider's own rectangle.
//
// Pointer: a press on the handle grabs it where it was pressed (the value does not jump); a press
// elsewhere moves the value to the pointer. Drags follow the pointer from the first move, without
// the drag threshold. Both only while effectively interactable.
//
// Snapping: a value the pointer sets within snapDistance of one of snapValues becomes that value,
// so a detent such as "normal speed" is easy to hit; values set by code are not snapped.
//
// Values: set values are clamped to minValue..maxValue and, with wholeNumbers, rounded to the
// nearest whole number (halves away from zero). With maxValue below minValue the two are swapped
// for clamping. Value() reads the stored value through the same rule, so a change of the range
// shows at once; the fill and handle follow in the next frame.

#include "platform/rx/EventStream.h"
#include "platform/ui/Selectable.h"

#include <glm/glm.hpp>

#include <vector>

namespace rt {

class UiRect;

class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<UiRect> fillRect;    // may be empty
  Ref<UiRect> handleRect;  // may be empty
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  std::vector<float> snapValues;  // detents for the pointer
  float snapDistance = 0;         // in value units; 0: no snapping

  float Value() const { return Clamp(value_); }
  // A change is published on OnValueChanged with Notify::Yes; a value that clamps to the current
  // one does nothing.
  void SetValue(float value, Notify notify = Notify::Yes);
  // The value as 0..1 of the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized, Notify notify = Notify::Yes);
  const EventStream<float>& OnValueChanged() const { return onValueChanged_; }

  float Clamp(float value) const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }

 protected:
  void OnActivate() override;
  void OnUpdate() override;

 private:
  friend void DescribeSliderFields();
  int Axis() const;
  bool Reversed() const;
  UiRect* ClickRect() const;
  void SetFromPointer(const PointerEvent& event);
  void UpdateVisuals();

  float value_ = 0;
  glm::vec2 grabOffset_{0, 0};  // where the handle was grabbed, from its pivot
  EventStream<float> onValueChanged_;
};

// Registers Slider's scene-file fields; called by RegisterUiTypes (UiTypes.cpp).
void DescribeSliderFields();

}  // namespace rt
