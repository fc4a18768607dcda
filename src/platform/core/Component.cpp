#include "platform/core/Component.h"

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
               owner_->Name());
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) { GetWorld().Routines().Stop(routine); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAllOf(*this); }

}  // namespace rt
