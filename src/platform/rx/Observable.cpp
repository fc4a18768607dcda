#include "platform/rx/Observable.h"

#include <utility>

#include "platform/rx/SubscriberList.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rt::detail {

namespace {
World* WorldFor(const char* source) {
  World* world = World::CurrentOrNull();
  if (!world) Log::Error("{}: no world exists; nothing was scheduled (create the world first)", source);
  return world;
}
}  // namespace

Subscription ScheduleAfter(TimeKind kind, double seconds, std::function<void()> fn, const char* source) {
  World* world = WorldFor(source);
  if (!world) return {};
  return world->Timers().After(kind, seconds, std::move(fn));
}

Subscription ScheduleEvery(TimeKind kind, double period, std::function<void()> fn, const char* source) {
  World* world = WorldFor(source);
  if (!world) return {};
  return world->Timers().Every(kind, period, period, std::move(fn));
}

Subscription ScheduleEveryFrame(std::function<void()> fn, const char* source) {
  World* world = WorldFor(source);
  if (!world) return {};
  return world->EveryFrame(std::move(fn));
}

std::shared_ptr<MainThreadQueue> CurrentMainQueue(const char* source) {
  World* world = WorldFor(source);
  if (!world) return nullptr;
  return world->MainQueue();
}

Ref<Object> WeakComponent(Component& component) { return Ref<Object>(static_cast<Object&>(component)); }

void DisposeOnDeactivation(const Ref<Object>& owner, Subscription subscription) {
  if (auto* component = static_cast<Component*>(owner.Get()))
    std::move(subscription).UntilDeactivated(*component);
  else
    subscription.Dispose();
}

void LogEmptyCallback(const char* source) {
  Log::Error("{}: the callback is empty; nothing was subscribed", source);
}

}  // namespace rt::detail
