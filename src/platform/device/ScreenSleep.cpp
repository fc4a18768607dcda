#include "platform/device/ScreenSleep.h"

#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {

struct SleepState {
  ScreenSleep current = ScreenSleep::FollowSystem;
  Device::ScreenSleepBackend backend;
};

SleepState& State() {
  static SleepState state;
  return state;
}

const StaticReset reset_([] { State() = {}; });

void Apply() {
  // A copy, so a backend that replaces itself does not destroy the function it is running in.
  if (auto backend = State().backend) backend(State().current);
}

}  // namespace

void Device::SetScreenSleep(ScreenSleep sleep) {
  State().current = sleep;
  Apply();
}

ScreenSleep Device::CurrentScreenSleep() { return State().current; }

Device::ScreenSleepBackend Device::SetScreenSleepBackend(ScreenSleepBackend backend) {
  std::swap(State().backend, backend);
  Apply();
  return backend;
}

}  // namespace rt
