#include "platform/web/WebAudioBackend.h"

#include <unordered_set>

#include "platform/audio/VoiceSlots.h"
#include "platform/web/WebPage.h"

namespace rt {

namespace {

class WebAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "Web Audio"; }

  Voice OpenVoice() override { return voices_.Open(); }

  void CloseVoice(Voice voice) override {
    if (voices_.Close(voice)) web_audio_stop(voice);
  }

  bool Play(Voice voice, const AudioClipPtr& clip, bool loop, float gain) override {
    if (!Valid(voice) || !clip) return false;
    const double id = static_cast<double>(clip->Id());
    if (decoded_.insert(clip->Id()).second)
      web_audio_decode(id, clip->Bytes().data(), static_cast<int>(clip->Bytes().size()));
    return web_audio_play(voice, id, loop, gain) != 0;
  }

  void Stop(Voice voice) override {
    if (Valid(voice)) web_audio_stop(voice);
  }
  void Pause(Voice voice) override {
    if (Valid(voice)) web_audio_pause(voice);
  }
  void Resume(Voice voice) override {
    if (Valid(voice)) web_audio_resume(voice);
  }
  void SetGain(Voice voice, float gain) override {
    if (Valid(voice)) web_audio_gain(voice, gain);
  }
  bool IsPlaying(Voice voice) const override { return Valid(voice) && web_audio_state(voice) == 1; }
  bool IsPaused(Voice voice) const override { return Valid(voice) && web_audio_state(voice) == 2; }

 private:
  bool Valid(Voice voice) const { return voices_.IsOpen(voice); }

  VoiceSlots voices_;
  std::unordered_set<uint64_t> decoded_;  // clips handed to the browser to decode
};

}  // namespace

std::shared_ptr<AudioBackend> OpenWebAudioBackend(std::string& error) {
  if (!web_audio_open()) {
    error = "this browser has no Web Audio";
    return nullptr;
  }
  return std::make_shared<WebAudioBackend>();
}

}  // namespace rt
