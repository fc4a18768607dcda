#pragma once
// The base of everything attached to a scene object. Override the hooks you need; the world calls
// them in the order documented in SceneObject.h and nothing else calls them.

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Subscription.h"
#include "platform/core/TimedRoutine.h"

namespace rt {

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const { return owner_->GetTransform(); }
  World& GetWorld() const { return owner_->GetWorld(); }
  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Between its activation and its deactivation hooks.
  bool IsActive() const { return active_; }
  bool IsCreated() const { return created_; }

  // Marks this component for destruction at the end of the frame (see SceneObject::Destroy).
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

  // Starts a routine on this component; it runs at once up to its first wait. Refused with an error
  // (returns an empty handle) when the component is not active: a routine never outlives its
  // component and ends at its deactivation.
  RoutineHandle StartRoutine(TimedRoutine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

  // Subscriptions tied to this component; see Subscription::AddTo / UntilDeactivated.
  DisposableBag& UntilDeactivatedBag() { return untilDeactivated_; }
  DisposableBag& UntilDestroyedBag() { return untilDestroyed_; }

 protected:
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  virtual void OnDeactivate() {}
  virtual void OnDestroyed() {}
  virtual void OnFocusChanged(bool /*hasFocus*/) {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner_ = nullptr;
  bool created_ = false;
  bool active_ = false;
  bool started_ = false;      // first-frame hook has run
  bool startQueued_ = false;  // waiting for its first-frame hook
  bool destroyPending_ = false;
  bool destroying_ = false;
  DisposableBag untilDeactivated_;
  DisposableBag untilDestroyed_;
};

}  // namespace rt
