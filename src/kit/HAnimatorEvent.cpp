#include "kit/HAnimatorEvent.h"

#include "platform/core/ProcessStatics.h"

rt::EventStream<std::string> HAnimatorEvent::eventAnima;

namespace {
const rt::StaticReset resetStream([] { HAnimatorEvent::eventAnima = {}; });
}  // namespace
