#pragma once
// Registers the scene-file descriptions of the sound registry (see TypeRegistry.h). Idempotent.

void RegisterAppAudioTypes();
