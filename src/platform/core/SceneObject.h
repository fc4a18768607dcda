#pragma once
// A scene object: a name, an active flag, one Transform, an ordered list of components, children.
//
// Ownership is a tree: the world owns scenes, a scene owns its root objects, an object owns its
// children and components. Hold anything you do not own as Ref<T>.
//
// Lifecycle, for each component (written once, run by the world only):
//   Created (once) > Activated* > FirstFrame (once) > Update... > Deactivated* > Destroyed (once)
// Created and Activated run when the object first becomes active in the hierarchy: parent first,
// then its components in order, each component getting both before the next one, then the
// children in sibling order. Deactivation runs children first. Objects of templates (no live
// scene) never run hooks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rt {

class Component;
class Scene;
class World;

class SceneObject final : public Object {
 public:
  SceneObject(std::string name, Scene& scene);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  // Active itself, all its ancestors active, and in a live scene (loaded or persistent). Cached
  // until the next change of any active flag, parent or scene, so walks over a tree stay linear.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);  // runs activation or deactivation hooks at once where it changes

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }
  World& GetWorld() const;
  // The object's scene has a name: a loaded scene or the persistent one (not a template).
  bool BelongsToLoadedScene() const;

  // Components. The object owns them; store Ref<T>, never the T&.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // First component of type T (or derived), or nullptr. Components marked for destruction count
  // until the end of the frame.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Depth first from this object, in sibling order.
  enum class Inactive { Skip, Include };
  template <class T>
  T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // A new child (last sibling), active, with an identity pose.
  SceneObject& CreateChild(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  SceneObject* Parent() const { return parent_; }

  // Marks the object (and its subtree) for destruction at the end of the frame; until then it is
  // still there. Then deactivation (if active) and destruction hooks run, and every Ref reads empty.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> c);
  void SetSceneRecursive(Scene& scene);
  // Forgets every cached active-in-hierarchy state; called on each change that can alter one.
  static void HierarchyChanged();
  template <class F>
  void VisitDepthFirst(Inactive inactive, F&& f) const;

  std::string name_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroying_ = false;                // being torn down: counts as inactive
  mutable std::uint64_t activeEpoch_ = 0;  // the hierarchy epoch `activeCached_` was found in
  mutable bool activeCached_ = false;
  Scene* scene_;
  SceneObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
};

template <class F>
void SceneObject::VisitDepthFirst(Inactive inactive, F&& f) const {
  if (inactive == Inactive::Skip && !ActiveInHierarchy()) return;
  if (!f(*this)) return;
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->VisitDepthFirst(inactive, f);
}

template <class T>
T* SceneObject::GetComponentInChildren(Inactive inactive) const {
  T* found = nullptr;
  VisitDepthFirst(inactive, [&](const SceneObject& o) {
    if (found) return false;
    found = o.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(Inactive inactive) const {
  std::vector<T*> out;
  VisitDepthFirst(inactive, [&](const SceneObject& o) {
    for (auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return true;
  });
  return out;
}

}  // namespace rt
