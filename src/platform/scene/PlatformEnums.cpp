// Names of the run time's own enumerations in scene files, so authored data can pick them
// ("ease": "OutBack"). Spelled as the enumerators are.

#include <string>

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"

namespace rt {
namespace {

const bool easeRegistered = [] {
  auto names = RegisterEnum<Ease>("Ease");
  for (int i = 0; i < kEaseCount; ++i)
    names.Value(std::string(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  return true;
}();

}  // namespace
}  // namespace rt
