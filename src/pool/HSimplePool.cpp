#include "pool/HSimplePool.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "util/HLab.h"

void HSimplePool::ApplyDefaults() {
  if (!path) path = Owner();
  if (!itemTemplate && !path->Children().empty()) itemTemplate = *path->Children().front();
}

rt::SceneObject* HSimplePool::TakeFree() {
  ApplyDefaults();
  for (const auto& child : path->Children())
    if (!child->ActiveSelf() && !child->IsDestroyPending()) return child.get();
  if (!itemTemplate) {
    rt::Log::Error(
        "HSimplePool \"{}\" on \"{}\": every object is in use and there is no itemTemplate to copy", namePool,
        Owner().Name());
    return nullptr;
  }
  return &HLab::SpawnObj(*itemTemplate, path->GetTransform());
}

rt::SceneObject* HSimplePool::Take(const std::string& namPol, bool isActive) {
  for (HSimplePool* pool : rt::World::Current().FindAll<HSimplePool>(rt::World::Inactive::Include)) {
    if (pool->namePool != namPol || !pool->Owner().BelongsToLoadedScene()) continue;
    rt::SceneObject* object = pool->TakeFree();
    if (object && isActive) object->SetActive(true);
    return object;
  }
  rt::Log::Error("HSimplePool: no pool named \"{}\" in the loaded scenes", namPol);
  return nullptr;
}
