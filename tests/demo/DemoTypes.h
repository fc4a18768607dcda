#pragma once
// Registers the scene-file descriptions of the demo scene's components (see TypeRegistry.h). Idempotent.

namespace demo {

void RegisterDemoTypes();

}  // namespace demo
