#pragma once
// A strip the user drags sideways: its rectangle follows the pointer along x (canvas units, the
// pointer's screen motion divided by the canvas scale) and stays between minX and maxX of anchored
// position. A tap on a button inside the strip still reaches the button: only a drag past the
// threshold moves the strip.

#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace demo {

class DragStrip : public rt::Component,
                  public rt::BeginDragHandler,
                  public rt::DragHandler,
                  public rt::EndDragHandler {
 public:
  float minX = -300;
  float maxX = 300;

  int Drags() const { return drags_; }  // drags ended so far

  void OnBeginDrag(const rt::PointerEvent& event) override;
  void OnDrag(const rt::PointerEvent& event) override;
  void OnEndDrag(const rt::PointerEvent& event) override;

 private:
  int drags_ = 0;
};

}  // namespace demo
