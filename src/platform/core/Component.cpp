#include "platform/core/Component.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace rt {

Component::~Component() = default;

void Component::Destroy() {
  if (destroyPending_ || !owner_) return;
  destroyPending_ = true;
  GetWorld().MarkForDestruction(*this);
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
  if (!active_) {
    Log::Error("StartRoutine: a component on \"{}\" is not active; the routine was not started",
               owner_ ? owner_->Name() : std::string("(no object)"));
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

// A component not attached to an object (yet) has no routines to stop.
void Component::StopRoutine(const RoutineHandle& routine) {
  if (owner_) GetWorld().Routines().Stop(routine);
}
void Component::StopAllRoutines() {
  if (owner_) GetWorld().Routines().StopAllOf(*this);
}

}  // namespace rt
