#pragma once
// Tuning shared by the demo's components: a config asset (config/DemoConfig.json), one instance
// shared by every field that names it.

#include <string>

namespace demo {

struct DemoConfig {
  std::string title = "Demo";
  float speedFactor = 1;  // multiplies every spinner's speed that uses this config
};

}  // namespace demo
