#pragma once
// What the run time knows of each component type: its name, how to make one with the constructor
// defaults, and how to copy its authored fields onto another instance. Copying objects
// (Instantiate) uses it; the scene-file registry fills it from its field descriptions. Type
// descriptions are code, not state, so this table is process-wide and never reset.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace rt {

class Component;
class Object;

// Original object -> its copy, for the objects and components of one copied tree.
class CopyMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original` when it is inside the copied tree, else `original` itself.
  Object* Remap(const Object* original) const {
    auto it = map_.find(original);
    return it != map_.end() ? it->second : const_cast<Object*>(original);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<void(const Component& from, Component& to, const CopyMap& map)> copyFields;
};

class ComponentTypes {
 public:
  static ComponentTypes& Instance();

  void Add(std::type_index type, ComponentType description);
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* FindByName(const std::string& name) const;
  template <class T>
  const ComponentType* Find() const {
    return Find(std::type_index(typeid(T)));
  }

 private:
  std::unordered_map<std::type_index, ComponentType> byType_;
  std::map<std::string, std::type_index> byName_;
};

}  // namespace rt
