#include "platform/ui/PointerEvents.h"

namespace rt {

PointerTrigger::~PointerTrigger() = default;

}  // namespace rt
