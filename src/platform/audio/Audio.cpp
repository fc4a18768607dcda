#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {
std::shared_ptr<AudioBackend>& Installed() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
  return backend;
}
StaticReset resetBackend([] { Installed() = std::make_shared<NullAudioBackend>(); });
}  // namespace

const std::shared_ptr<AudioBackend>& Audio::Backend() { return Installed(); }

void Audio::Install(std::shared_ptr<AudioBackend> backend) {
  Installed() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

bool Audio::OpenDeviceOrSilent(const DeviceOpener& open) {
  std::string error;
  if (auto device = open(error)) {
    Install(std::move(device));
    return true;
  }
  Log::Info("audio: no audio device ({}); running silent", error);
  Install(std::make_shared<NullAudioBackend>());
  return false;
}

}  // namespace rt
