#include "platform/ui/PointerEvents.h"

#include "platform/ui/ComponentCopy.h"

namespace rt {

PointerTrigger::~PointerTrigger() = default;

namespace {
// A copied trigger starts without subscribers; there is nothing else to copy.
template <class T>
bool RegisterTrigger(const char* name) {
  return RegisterCopyable<T>(name, [](const T&, T&, const CopyMap&) {});
}
const bool registered_ = RegisterTrigger<PointerDownTrigger>("PointerDownTrigger") &&
                         RegisterTrigger<PointerUpTrigger>("PointerUpTrigger") &&
                         RegisterTrigger<PointerClickTrigger>("PointerClickTrigger") &&
                         RegisterTrigger<BeginDragTrigger>("BeginDragTrigger") &&
                         RegisterTrigger<DragTrigger>("DragTrigger") &&
                         RegisterTrigger<EndDragTrigger>("EndDragTrigger");
}  // namespace

}  // namespace rt
