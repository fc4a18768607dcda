#pragma once
// A light pool: the children of one object are the pool. Take hands out the first child whose own
// active flag is off, or a new copy of the template under that object; nothing is ever destroyed.
//
//   rt::SceneObject* spark = HSimplePool::Take("sparks", true);
//
// `path` defaults to the component's own object and `itemTemplate` to the first child of `path`
// (applied on activation, and by Take for a pool that has not been active yet). A template that is
// the first child is itself one of the pool's objects: while inactive it is handed out too.
//
// Traps:
//  - Take looks among the pools of loaded scenes only (inactive ones included); pools in templates
//    are passed over.
//  - No pool of that name, or nothing to copy when no child is free: an error naming the pool, and
//    none.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class HSimplePool : public rt::Component {
 public:
  std::string namePool;                   // Take's key
  rt::Ref<rt::SceneObject> path;          // its children are the pool; empty: this object
  rt::Ref<rt::SceneObject> itemTemplate;  // copied when no child is free; empty: path's first child

  // A free object of the pool named `namPol`, activated when `isActive`; none (with an error) when
  // there is no such pool or it has nothing to copy.
  static rt::SceneObject* Take(const std::string& namPol, bool isActive);

 protected:
  void OnActivate() override { ApplyDefaults(); }

 private:
  void ApplyDefaults();
  rt::SceneObject* TakeFree();
};
