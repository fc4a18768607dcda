#pragma once
// Component, record, config and enum types that exercise every field kind of scene files.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace scenetest {

enum class TMode { Slow, Fast };

class TTarget : public rt::Component {
 public:
  int value = 0;
};

// Registered with Base<TTarget>(): its files and copies carry `value` too.
class TSpecialTarget : public TTarget {
 public:
  int extra = 0;
};

// Registered but abstract: a file cannot name it.
class TAbstract : public rt::Component {
 public:
  virtual void Act() = 0;
};

struct TItem {
  std::string key = "k";
  int count = 2;
  rt::Ref<rt::SceneObject> link;
};

struct TSettings {
  std::string title = "untitled";
  std::vector<TItem> items;
  std::shared_ptr<const TSettings> fallback;
};

struct TOtherSettings {
  int level = 1;
};

class TProbe : public rt::Component {
 public:
  TProbe() { ++live; }
  ~TProbe() override { --live; }
  static inline int live = 0;  // instances in existence, to see that failed loads leave none

  bool flag = true;
  int count = 7;
  float speed = 1.5f;
  double precise = 0.25;
  std::string label = "default";
  TMode mode = TMode::Slow;
  glm::vec2 v2{1, 2};
  glm::vec3 v3{1, 2, 3};
  glm::vec4 v4{1, 2, 3, 4};
  rt::Color color = rt::Color::White();
  rt::Ref<rt::SceneObject> object;
  rt::Ref<TTarget> target;
  std::vector<int> numbers{1, 2, 3};
  std::vector<bool> bits;
  std::vector<std::string> names;
  std::vector<rt::Ref<rt::SceneObject>> objects;
  std::vector<rt::Ref<TTarget>> targets;
  TItem item;
  std::vector<TItem> items;
  std::shared_ptr<const TSettings> settings;

  int unregistered = 5;          // not described: neither read from files nor copied
  int targetValueAtCreate = -1;  // what the creation hook saw through `target` (-2: empty)

 protected:
  void OnCreate() override { targetValueAtCreate = target ? target->value : -2; }
};

// Registers the types above for scene files (idempotent); the tests' main calls it.
void RegisterSceneTestTypes();

}  // namespace scenetest
