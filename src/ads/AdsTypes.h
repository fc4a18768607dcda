#pragma once
// Registers the scene-file descriptions of the advertising components (see TypeRegistry.h).
// Idempotent.

void RegisterAdsTypes();
