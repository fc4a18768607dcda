#include "platform/launch/Launch.h"

#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {
LaunchSettings& Settings() {
  static LaunchSettings settings;
  return settings;
}
StaticReset resetLaunch([] { Settings() = LaunchSettings{}; });
}  // namespace

const LaunchSettings& Launch::Current() { return Settings(); }
void Launch::Set(LaunchSettings settings) { Settings() = std::move(settings); }

}  // namespace rt
