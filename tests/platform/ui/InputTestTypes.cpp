// Registrations of the input tests' own component types.
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/InputFixture.h"

RT_COMPONENT(test::Swatch, "TestSwatch").Field("color", &test::Swatch::color);
