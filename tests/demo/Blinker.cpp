#include "demo/Blinker.h"

namespace demo {

void Blinker::OnActivate() { StartRoutine(Blink()); }

// Ends with the blinker's deactivation, so `this` is alive at every step.
rt::TimedRoutine Blinker::Blink() {
  for (;;) {
    co_await rt::Wait(rt::GameSeconds{interval});
    if (rt::SceneObject* o = target.Get()) {
      o->SetActive(!o->ActiveSelf());
      ++toggles_;
    }
  }
}

}  // namespace demo
