#include "platform/tween/TweenManager.h"

namespace rt {

void TweenManager::Update(double, double) {}

}  // namespace rt
