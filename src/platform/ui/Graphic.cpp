/*
 * Looks the rectangle up on each call, keeping no pointer.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UiRect.h"

namespace rt {

UiRect* Graphic::Rect() const { return GetComponent<UiRect>(); }

}  // namespace rt
