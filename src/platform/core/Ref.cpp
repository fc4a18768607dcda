#include "platform/core/Ref.h"

namespace rt::detail {

void ReleaseAnchor(Anchor* anchor) noexcept {
  if (--anchor->refs == 0) delete anchor;
}

}  // namespace rt::detail
