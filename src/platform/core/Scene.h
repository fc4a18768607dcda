#pragma once
// A scene owns its root objects. Three kinds exist in a world: loaded scenes (named, in load
// order), the persistent pseudo-scene of objects that survive scene loads (named too), and the
// template store (no name; its objects never run hooks and are only copied).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace rt {

class World;

class Scene {
 public:
  enum class Kind { Loaded, Persistent, Templates, Staging };

  Scene(World& world, std::string name, Kind kind) : world_(&world), name_(std::move(name)), kind_(kind) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  // Objects in a live scene run their lifecycle hooks (loaded and persistent scenes).
  bool IsLive() const { return kind_ == Kind::Loaded || kind_ == Kind::Persistent; }
  World& GetWorld() const { return *world_; }

  // A new root object (last in root order), active.
  SceneObject& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  // First root object with that name, or nullptr.
  SceneObject* FindRoot(std::string_view name) const;

 private:
  friend class World;
  friend class Transform;
  friend class SceneObject;

  World* world_;
  std::string name_;
  Kind kind_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace rt
