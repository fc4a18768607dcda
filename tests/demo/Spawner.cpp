#include "demo/Spawner.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace demo {

void Spawner::OnActivate() {
  // Disposed at deactivation, before this component can be destroyed.
  GetWorld().Timers().Every(rt::TimeKind::Game, period, period, [this] { Spawn(); }).UntilDeactivated(*this);
}

void Spawner::Spawn() {
  if (spawned_ >= limit) return;
  const rt::SceneObject* original = prefab.Get();
  if (!original) {
    rt::Log::Error("Spawner on \"{}\": no prefab (missing or destroyed); nothing spawned", Owner().Name());
    spawned_ = limit;  // say it once
    return;
  }
  rt::SceneObject& under = parent ? *parent : Owner();
  rt::SceneObject& copy = GetWorld().Instantiate(*original, &under.GetTransform());
  if (!offsets.empty())
    copy.GetTransform().SetLocalPosition(offsets[static_cast<std::size_t>(spawned_) % offsets.size()]);
  ++spawned_;
}

}  // namespace demo
