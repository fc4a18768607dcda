#pragma once
// Registers the scene-file descriptions of the object pools (see TypeRegistry.h). Idempotent.

void RegisterPoolTypes();
