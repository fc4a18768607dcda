#pragma once
// Pointer events and the interfaces a component implements to receive them.
//
// A component receives an event by deriving from the handler interface (besides Component). The
// input layer (Input.h) finds handlers by walking up from the UI element under the pointer and
// delivers to every active component of the first object that has one, in component order:
//   press    first object upwards with a PointerDownHandler or a PointerUpHandler; it gets the
//            press now and the release later (so a press and its release pair on one object)
//   drag     first object upwards with a BeginDragHandler, DragHandler or EndDragHandler; the drag
//            begins once the pointer has moved kDragThreshold canvas units from the press (see
//            Input.h), which cancels the click
//   click    first object upwards with a PointerClickHandler, at release, when it is the same
//            object that was found at the press and no drag began
//
// A HitFilter on a UI element is asked before the element counts as hit: a shaped button answers
// false where its picture is transparent, and the pointer goes on to the elements behind.

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace rt {

class Camera;
class SceneObject;

// What every pointer handler receives. Screen coordinates are pixels, origin lower-left, y up.
struct PointerEvent {
  int pointerId = 0;              // 0 for the mouse and the first touch; further touches count up
  glm::vec2 position{0, 0};       // where the pointer is now
  glm::vec2 delta{0, 0};          // moved since this pointer's previous event
  glm::vec2 pressPosition{0, 0};  // where this pointer went down
  Ref<Camera> camera;             // the camera the hit was found with (the main camera)
  Ref<SceneObject> hit;           // the front-most UI element under the pointer now; empty when none
  bool dragging = false;          // a drag has begun in this gesture
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Receives the release of a press its object received (even when the pointer is elsewhere by
// then), or, when a drag on another object begins, at that moment instead.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Every pointer move while dragging, starting with the move that began the drag.
  virtual void OnDrag(const PointerEvent& event) = 0;
  // False: a drag on this object begins with the first move, without the threshold (sliders, so
  // that the value follows the finger at once). Such a drag still cancels the click.
  virtual bool UsesDragThreshold() const { return true; }
};

class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEvent& event) = 0;  // at the release that ends a drag
};

// The hit filter of a UI element (a component on the element's object). Asked for each raycast
// target under the pointer, front to back; false lets the pointer through to what lies behind.
class HitFilter {
 public:
  virtual ~HitFilter() = default;
  // `screenPoint` in screen pixels; `camera` the camera of the UI (null for an overlay layer).
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* camera) = 0;
};

}  // namespace rt
