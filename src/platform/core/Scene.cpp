#include "platform/core/Scene.h"

namespace rt {

SceneObject& Scene::CreateRoot(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(std::move(name), *this));
  return *roots_.back();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

}  // namespace rt
