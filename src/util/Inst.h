#pragma once
// The two `Inst` lookups of the app's single components. Both keep a cache and search again only
// when it is empty or its target was destroyed; the search includes inactive objects and follows
// the world's documented order.

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace inst {

// The first T whose object belongs to a loaded scene (objects of stored templates are skipped).
template <class T>
T* InLoadedScene(rt::Ref<T>& cache) {
  if (T* cached = cache.Get()) return cached;
  for (T* t : rt::World::Current().FindAll<T>(rt::World::Inactive::Include))
    if (t->Owner().BelongsToLoadedScene()) {
      cache = t;
      return t;
    }
  return nullptr;
}

// The first T found anywhere, templates included (no scene filter).
template <class T>
T* FirstFound(rt::Ref<T>& cache) {
  if (T* cached = cache.Get()) return cached;
  T* t = rt::World::Current().FindFirst<T>(rt::World::Inactive::Include, rt::World::Templates::Include);
  cache = t;
  return t;
}

}  // namespace inst
