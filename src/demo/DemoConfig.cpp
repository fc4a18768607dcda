#include "demo/DemoConfig.h"

namespace demo {}  // namespace demo
