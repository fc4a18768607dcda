#pragma once
// Copies a template (or any object) under a parent on a game-time timer, up to a limit.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace demo {

class Spawner : public rt::Component {
 public:
  rt::Ref<rt::SceneObject> prefab;  // what is copied, usually {"template": "Name"}
  rt::Ref<rt::SceneObject> parent;  // where copies go; empty: under this object
  double period = 1;                // seconds of game time between copies, the first after one period
  int limit = 3;                    // copies made at most
  std::vector<glm::vec3> offsets;   // local position of copy i is offsets[i % size]; empty: the origin

  int Spawned() const { return spawned_; }

 protected:
  void OnActivate() override;

 private:
  void Spawn();
  int spawned_ = 0;
};

}  // namespace demo
