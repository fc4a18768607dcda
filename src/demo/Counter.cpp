#include "demo/Counter.h"

#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"

namespace demo {

RT_COMPONENT(Counter, "Counter")
    .Field("period", &Counter::period)
    .Field("step", &Counter::step)
    .Field("count", &Counter::count);

void Counter::OnActivate() {
  // Disposed at deactivation, before this component can be destroyed.
  GetWorld()
      .Timers()
      .Every(rt::TimeKind::Game, period, period, [this] { count += step; })
      .UntilDeactivated(*this);
}

}  // namespace demo
