#include "demo/DemoConfig.h"

#include "platform/scene/TypeRegistry.h"

namespace demo {

RT_CONFIG(DemoConfig, "DemoConfig")
    .Field("title", &DemoConfig::title)
    .Field("speedFactor", &DemoConfig::speedFactor);

}  // namespace demo
