#pragma once
// The pooled object's side of HPool: which pool it belongs to, whether it is in use, and when its
// use last changed. An item is in use while its object is active; releasing an item means
// deactivating its object.
//
//   if (HPoolItem* coin = HPool::GetItem("coin", true)) Fly(coin->Owner());  // taken: active
//   coin.Owner().SetActive(false);                                          // released
//   coin.DestroyItem();                           // leaves its pool for good (object destroyed)
//
// Lifecycle: creation subscribes `isActive` (its current value at once) to stamp `lastUseTime`
// with the game time, unless `isNotDestroy`; activation sets `isActive` true, deactivation false.
//
// Traps:
//  - An item that has never been active has run no creation hook: its `lastUseTime` is 0.
//  - `isNotDestroy` items keep `lastUseTime` as it was; the sweep spares them anyway.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"

class HPoolItem : public rt::Component {
 public:
  // Items that remove themselves; HPool takes them out of their pool and destroys their objects.
  // Process-wide.
  static rt::EventStream<rt::Ref<HPoolItem>> destroyHPoolItemEvent;

  std::string nameItem;                     // the pool it belongs to; set by the pool that made it
  bool isNotDestroy = false;                // spared by the idle sweep
  rt::ReactiveValue<bool> isActive{false};  // in use
  float lastUseTime = 0;                    // game seconds of the last change of isActive

  // Publishes this item on destroyHPoolItemEvent, then destroys this component (at the end of the
  // frame, like its object).
  void DestroyItem();

 protected:
  void OnCreate() override;
  void OnActivate() override { isActive.Set(true); }
  void OnDeactivate() override { isActive.Set(false); }

 private:
  static const rt::StaticReset reset_;
};
