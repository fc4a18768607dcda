#pragma once
// Registers the scene-file names of the easing curves ("ease": "OutBack"; see TypeRegistry.h).
// Idempotent.

namespace rt {

void RegisterTweenTypes();

}  // namespace rt
