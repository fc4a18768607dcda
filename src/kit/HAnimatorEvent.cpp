#include "kit/HAnimatorEvent.h"

#include "platform/core/ProcessStatics.h"
#include "platform/scene/TypeRegistry.h"

RT_COMPONENT(HAnimatorEvent, "HAnimatorEvent");

rt::EventStream<std::string> HAnimatorEvent::eventAnima;

namespace {
const rt::StaticReset resetStream([] { HAnimatorEvent::eventAnima = {}; });
}  // namespace
