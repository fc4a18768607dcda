#pragma once
// Registers the scene-file descriptions of the UI components and their enumerations (see TypeRegistry.h).
// Idempotent.

namespace rt {

void RegisterUiTypes();

}  // namespace rt
