#pragma once
// Turns an object at a steady speed about one of its local axes, on game time (it stands still
// while the time scale is 0).

#include <memory>

#include "demo/DemoConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace demo {

enum class Axis { X, Y, Z };

class Spinner : public rt::Component {
 public:
  float speed = 90;                          // degrees per second; positive turns counter-clockwise
  Axis axis = Axis::Z;                       // local axis of the turned object
  rt::Ref<rt::SceneObject> target;           // the object turned; empty (or destroyed): this object
  std::shared_ptr<const DemoConfig> config;  // optional; its speedFactor scales `speed`

  float Turned() const { return turned_; }  // degrees turned so far (signed, not wrapped)

 protected:
  void OnUpdate() override;

 private:
  float turned_ = 0;
};

}  // namespace demo
