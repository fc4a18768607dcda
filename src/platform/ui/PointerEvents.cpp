#include "platform/ui/PointerEvents.h"

#include "platform/scene/TypeRegistry.h"

namespace rt {

// A trigger has no authored fields; a copy starts without subscribers.
RT_COMPONENT(PointerDownTrigger, "PointerDownTrigger");
RT_COMPONENT(PointerUpTrigger, "PointerUpTrigger");
RT_COMPONENT(PointerClickTrigger, "PointerClickTrigger");
RT_COMPONENT(BeginDragTrigger, "BeginDragTrigger");
RT_COMPONENT(DragTrigger, "DragTrigger");
RT_COMPONENT(EndDragTrigger, "EndDragTrigger");

PointerTrigger::~PointerTrigger() = default;

}  // namespace rt
