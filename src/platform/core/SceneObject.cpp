#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace rt {

SceneObject::SceneObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components, so nothing outlives what it belongs to.
  children_.clear();
  components_.clear();
}

World& SceneObject::GetWorld() const { return scene_->GetWorld(); }

bool SceneObject::BelongsToLoadedScene() const { return !scene_->Name().empty() && scene_->IsLive(); }

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->destroying_) return false;
  return scene_->IsLive();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GetWorld().Refresh(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& added = *c;
  components_.push_back(std::move(c));
  if (ActiveInHierarchy()) GetWorld().RefreshComponent(added, true);
}

SceneObject& SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name), *scene_);
  child->parent_ = this;
  SceneObject& ref = *child;
  children_.push_back(std::move(child));
  return ref;  // no components yet, so no hooks to run
}

void SceneObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  GetWorld().MarkForDestruction(*this);
}

}  // namespace rt
