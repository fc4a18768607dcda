#pragma once
// The platform button: a click event that fires when a click (press and release on the button, no
// drag in between; see Input.h) reaches it while it is effectively interactable.
//
//   button.OnClick().Subscribe([this](Unit) { Open(); }).UntilDeactivated(*this);
//
// Its object's raycast graphic is what the pointer hits; the graphic may also sit on a child.

#include "platform/rx/EventStream.h"
#include "platform/ui/Selectable.h"

namespace rt {

class Button : public Selectable, public PointerClickHandler {
 public:
  // Subscribers see every click the button honours; a non-interactable button publishes nothing.
  const EventStream<Unit>& OnClick() const { return onClick_; }

  // Clicks the button from code (a script, a keyboard shortcut): the same rules as a pointer click.
  void Press();

  void OnPointerClick(const PointerEvent& event) override;

 private:
  EventStream<Unit> onClick_;
};

}  // namespace rt
