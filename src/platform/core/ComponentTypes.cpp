#include "platform/core/ComponentTypes.h"

namespace rt {

ComponentTypes& ComponentTypes::Instance() {
  static ComponentTypes types;
  return types;
}

void ComponentTypes::Add(std::type_index type, ComponentType description) {
  byName_.insert_or_assign(description.name, type);
  byType_.insert_or_assign(type, std::move(description));
}

const ComponentType* ComponentTypes::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it != byType_.end() ? &it->second : nullptr;
}

const ComponentType* ComponentTypes::FindByName(const std::string& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? Find(it->second) : nullptr;
}

}  // namespace rt
