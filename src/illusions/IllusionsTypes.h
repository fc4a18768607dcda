#pragma once
// Registers the scene-file descriptions of the play screen, the carousel and the motion drivers
// (see TypeRegistry.h). Idempotent.

void RegisterIllusionsTypes();
