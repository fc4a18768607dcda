#pragma once
// Sound clips written to a temporary asset folder for one test, so the sound manager's clips have
// known lengths; the app's text tables are copied beside them. Construct it after the world fixture
// (which resets the clip folder).

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "audio/HSound.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "support/AudioFiles.h"

namespace test {

class SoundAssets {
 public:
  // Clip names and their lengths in seconds, written as sound/<name>.wav.
  explicit SoundAssets(const std::vector<std::pair<std::string, double>>& clips) {
    for (auto& [name, seconds] : clips)
      WriteFile(dir_.path / "sound" / (name + ".wav"), WavBytes(seconds, 8000, 1));
    std::filesystem::copy(rt::Assets::Dir() / "texts", dir_.path / "texts");
    rt::Assets::SetDir(dir_.path.string());
  }

 private:
  TempDir dir_;
};

// The clips the kit plays: the tap sounds, the panel sounds and one button sound.
inline std::vector<std::pair<std::string, double>> KitClips() {
  return {{"click", 0.25}, {"back", 0.25}, {"popupOpen", 0.5}, {"popupClose", 0.5}, {"ding", 1.0}};
}

// Names of the sound records that are sounding.
inline std::vector<std::string> SoundingClips() {
  std::vector<std::string> out;
  for (auto& r : HSound::clips)
    if (r->source && r->source->IsPlaying()) out.push_back(r->clipName);
  return out;
}

}  // namespace test
