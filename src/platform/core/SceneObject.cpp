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

namespace {
// Bumped by every change that can alter an object's active state in the hierarchy; a cached state
// of an older epoch is stale. Objects are only touched on the main thread.
std::uint64_t g_hierarchyEpoch = 1;
}  // namespace

void SceneObject::HierarchyChanged() { ++g_hierarchyEpoch; }

bool SceneObject::ActiveInHierarchy() const {
  if (activeEpoch_ == g_hierarchyEpoch) return activeCached_;
  // Up to the nearest ancestor whose state is known: a walk from the root down asks each parent
  // first, so this is one step there.
  bool active = true;
  const SceneObject* o = this;
  for (; o; o = o->parent_) {
    if (!o->activeSelf_ || o->destroying_) {
      active = false;
      break;
    }
    if (o != this && o->activeEpoch_ == g_hierarchyEpoch) {
      active = o->activeCached_;
      break;
    }
  }
  if (!o) active = scene_->IsLive();
  activeEpoch_ = g_hierarchyEpoch;
  activeCached_ = active;
  return active;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  HierarchyChanged();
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
  HierarchyChanged();
  scene_ = &scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  GetWorld().MarkForDestruction(*this);
}

}  // namespace rt
