#pragma once
// Registers the scene-file descriptions of the sound source (see TypeRegistry.h). Idempotent.

namespace rt {

void RegisterAudioTypes();

}  // namespace rt
