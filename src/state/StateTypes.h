#pragma once
// Registers the scene-file descriptions of the state components and config assets (see TypeRegistry.h).
// Idempotent.

void RegisterStateTypes();
