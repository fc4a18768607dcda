#pragma once
// How the input layer's components are made and copied by World::Instantiate: each type registers
// its name, its constructor defaults and a copy of its authored fields (references into the copied
// tree follow the copy, see CopyMap).

#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/ComponentTypes.h"
#include "platform/core/Ref.h"

namespace rt {

class Selectable;

template <class T, class F>
bool RegisterCopyable(std::string name, F copyFields) {
  ComponentTypes::Instance().Add(
      std::type_index(typeid(T)),
      ComponentType{std::move(name), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                    [copyFields](const Component& from, Component& to, const CopyMap& map) {
                      copyFields(static_cast<const T&>(from), static_cast<T&>(to), map);
                    }});
  return true;
}

// The copy's counterpart of `ref`: the copied object when it lies inside the copied tree, else the
// same target.
template <class T>
Ref<T> RemapRef(const Ref<T>& ref, const CopyMap& map) {
  T* target = ref.Get();
  return target ? Ref<T>(dynamic_cast<T*>(map.Remap(target))) : Ref<T>();
}

void CopySelectableFields(const Selectable& from, Selectable& to, const CopyMap& map);

}  // namespace rt
