#pragma once
// The platform toggle: an on/off state flipped by a click while effectively interactable, with a
// value-changed event and a graphic (a check mark) shown while on.
//
//   toggle.SetIsOn(false, Notify::No);  // restoring state: nobody is told
//   toggle.OnValueChanged().Subscribe([this](bool on) { yes->Owner().SetActive(on); }).AddTo(*this);
//
// The graphic is shown and hidden through its object's active flag (at every change and checked
// every frame), so it must sit below the toggle's object; a graphic on the toggle's own object or
// above it is refused with an error and left alone.

#include "platform/rx/EventStream.h"
#include "platform/ui/Selectable.h"

namespace rt {

class Graphic;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Ref<Graphic> graphic;  // shown while on; may be empty

  bool IsOn() const { return isOn_; }
  // A change is published on OnValueChanged with Notify::Yes; setting the current value does nothing.
  void SetIsOn(bool on, Notify notify = Notify::Yes);
  const EventStream<bool>& OnValueChanged() const { return onValueChanged_; }

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnActivate() override;
  void OnUpdate() override;

 private:
  friend void DescribeToggleFields();
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> refused_;  // a graphic that cannot be hidden, already reported
  EventStream<bool> onValueChanged_;
};

// Registers Toggle's scene-file fields; called by RegisterUiTypes (UiTypes.cpp).
void DescribeToggleFields();

}  // namespace rt
