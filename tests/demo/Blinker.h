#pragma once
// Shows and hides another object at a fixed interval of game time, from a timed routine.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace demo {

class Blinker : public rt::Component {
 public:
  // The object toggled. Not this object or one of its ancestors: hiding those would deactivate
  // the blinker, which ends its routine.
  rt::Ref<rt::SceneObject> target;
  double interval = 0.5;  // seconds of game time between toggles

  int Toggles() const { return toggles_; }  // how many times the target was toggled

 protected:
  void OnActivate() override;

 private:
  rt::TimedRoutine Blink();
  int toggles_ = 0;
};

}  // namespace demo
