#pragma once
// Pointer events of any UI element as observable streams.
//
//   PointerEvents::Click(image).Subscribe([this](const PointerEvent&) { Tap(); }).UntilDeactivated(*this);
//
// Each function adds, at its first use on an object, a trigger component of its own kind to that
// object (later calls share it) and returns the trigger's stream. A trigger is an ordinary handler
// (PointerEvent.h), so adding one changes the routing exactly as a handler would: a Down or Up
// trigger makes the object take the presses of its subtree, a Drag trigger its drags, a Click
// trigger its clicks; the kinds are separate so that listening to clicks does not take the presses
// from a draggable parent.
//
// Traps:
//  - The stream lives as long as the trigger, which lives as long as its object; subscriptions
//    outliving it are harmless and get nothing more.
//  - Events reach subscribers only while the trigger is active (its object active in the hierarchy).
//  - Copying an object copies its triggers without their subscribers.

#include "platform/core/Component.h"
#include "platform/rx/EventStream.h"
#include "platform/rx/Observable.h"
#include "platform/ui/PointerEvent.h"

namespace rt {

// The base of the six trigger components: one stream of events.
class PointerTrigger : public Component {
 public:
  ~PointerTrigger() override;
  Observable<PointerEvent> AsObservable() const { return events_.AsObservable(); }
  std::size_t SubscriberCount() const { return events_.SubscriberCount(); }

 protected:
  void Publish(const PointerEvent& e) { events_.Publish(e); }

 private:
  EventStream<PointerEvent> events_;
};

class PointerDownTrigger final : public PointerTrigger, public PointerDownHandler {
 public:
  void OnPointerDown(const PointerEvent& e) override { Publish(e); }
};
class PointerUpTrigger final : public PointerTrigger, public PointerUpHandler {
 public:
  void OnPointerUp(const PointerEvent& e) override { Publish(e); }
};
class PointerClickTrigger final : public PointerTrigger, public PointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent& e) override { Publish(e); }
};
class BeginDragTrigger final : public PointerTrigger, public BeginDragHandler {
 public:
  void OnBeginDrag(const PointerEvent& e) override { Publish(e); }
};
class DragTrigger final : public PointerTrigger, public DragHandler {
 public:
  void OnDrag(const PointerEvent& e) override { Publish(e); }
};
class EndDragTrigger final : public PointerTrigger, public EndDragHandler {
 public:
  void OnEndDrag(const PointerEvent& e) override { Publish(e); }
};

namespace PointerEvents {

// The object's trigger of type T, added when missing.
template <class T>
T& TriggerOf(SceneObject& object) {
  if (T* t = object.GetComponent<T>()) return *t;
  return object.AddComponent<T>();
}

inline Observable<PointerEvent> Down(SceneObject& o) {
  return TriggerOf<PointerDownTrigger>(o).AsObservable();
}
inline Observable<PointerEvent> Up(SceneObject& o) { return TriggerOf<PointerUpTrigger>(o).AsObservable(); }
inline Observable<PointerEvent> Click(SceneObject& o) {
  return TriggerOf<PointerClickTrigger>(o).AsObservable();
}
inline Observable<PointerEvent> BeginDrag(SceneObject& o) {
  return TriggerOf<BeginDragTrigger>(o).AsObservable();
}
inline Observable<PointerEvent> Drag(SceneObject& o) { return TriggerOf<DragTrigger>(o).AsObservable(); }
inline Observable<PointerEvent> EndDrag(SceneObject& o) {
  return TriggerOf<EndDragTrigger>(o).AsObservable();
}

// The same for the object a component (an Image, a Button...) sits on.
inline Observable<PointerEvent> Down(Component& c) { return Down(c.Owner()); }
inline Observable<PointerEvent> Up(Component& c) { return Up(c.Owner()); }
inline Observable<PointerEvent> Click(Component& c) { return Click(c.Owner()); }
inline Observable<PointerEvent> BeginDrag(Component& c) { return BeginDrag(c.Owner()); }
inline Observable<PointerEvent> Drag(Component& c) { return Drag(c.Owner()); }
inline Observable<PointerEvent> EndDrag(Component& c) { return EndDrag(c.Owner()); }

}  // namespace PointerEvents
}  // namespace rt
