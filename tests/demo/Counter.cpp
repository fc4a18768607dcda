#include "demo/Counter.h"

#include "platform/core/World.h"

namespace demo {

void Counter::OnActivate() {
  // Disposed at deactivation, before this component can be destroyed.
  GetWorld()
      .Timers()
      .Every(rt::TimeKind::Game, period, period, [this] { count += step; })
      .UntilDeactivated(*this);
}

}  // namespace demo
