#pragma once
// Registers the scene-file descriptions of the widget kit (see TypeRegistry.h). Idempotent.

void RegisterKitTypes();
