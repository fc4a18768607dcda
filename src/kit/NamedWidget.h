#pragma once
// The lookup of the kit's named widgets (toggles, sliders): the first component of type T among the
// objects of loaded scenes, inactive ones included (stored templates skipped), whose name field
// equals `name` exactly. Searched at every call, nothing cached. None: the error
// "<kind> с именем <b>NAME</b> не существует" and nullptr.

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace kit {

template <class T>
T* FindNamed(std::string T::*nameField, const std::string& name, const char* kind) {
  for (T* t : rt::World::Current().FindAll<T>(rt::World::Inactive::Include))
    if (t->*nameField == name && t->Owner().BelongsToLoadedScene()) return t;
  rt::Log::Error("{} с именем <b>{}</b> не существует", kind, name);
  return nullptr;
}

}  // namespace kit
