#pragma once
// The voice ids a device backend hands out: the lowest free one first, so ids stay as small as the
// most voices open at once (they are a mixer's channel numbers). Main thread only.

#include <cstddef>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rt {

class VoiceSlots {
 public:
  using Voice = AudioBackend::Voice;

  Voice Open() {
    for (std::size_t i = 0; i < inUse_.size(); ++i)
      if (!inUse_[i]) {
        inUse_[i] = true;
        return Voice(i);
      }
    inUse_.push_back(true);
    return Voice(inUse_.size() - 1);
  }
  // False when `voice` is not open (nothing changes then).
  bool Close(Voice voice) {
    if (!IsOpen(voice)) return false;
    inUse_[voice] = false;
    return true;
  }
  bool IsOpen(Voice voice) const { return voice >= 0 && std::size_t(voice) < inUse_.size() && inUse_[voice]; }
  std::size_t Count() const { return inUse_.size(); }  // ids handed out so far: 0 .. Count() - 1

 private:
  std::vector<bool> inUse_;
};

}  // namespace rt
