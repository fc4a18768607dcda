#include "platform/tween/TweenTypes.h"

#include <string>

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"

namespace rt {

void RegisterTweenTypes() {
  RegisterOnce([] {
    // Spelled as the enumerators are.
    auto names = RegisterEnum<Ease>("Ease");
    for (int i = 0; i < kEaseCount; ++i)
      names.Value(std::string(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  });
}

}  // namespace rt
