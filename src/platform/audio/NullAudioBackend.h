#pragma once
// The backend of headless runs and tests: no sound, but voices keep time. A voice plays for its
// clip's length in the world's real time (World::Current().Time().realTime by default), so with a
// manual clock "IsPlaying turns false after 0.25 s" is exact. Pausing holds the position; a looping
// voice plays until stopped. Gains are kept so tests can read what a source asked for.

#include <functional>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace rt {

class NullAudioBackend final : public AudioBackend {
 public:
  // `now` reads real seconds; the default reads the current world (0 when there is none).
  explicit NullAudioBackend(std::function<double()> now = {});

  std::string_view Name() const override { return "null"; }
  Voice OpenVoice() override;
  void CloseVoice(Voice voice) override;
  bool Play(Voice voice, const AudioClipPtr& clip, bool loop, float gain) override;
  void Stop(Voice voice) override;
  void Pause(Voice voice) override;
  void Resume(Voice voice) override;
  void SetGain(Voice voice, float gain) override;
  bool IsPlaying(Voice voice) const override;
  bool IsPaused(Voice voice) const override;

  float Gain(Voice voice) const;  // the last gain the voice was given; 0 for an unknown voice
  int OpenVoices() const;

 private:
  struct VoiceState {
    bool open = false;
    AudioClipPtr clip;
    bool loop = false;
    bool started = false;
    bool paused = false;
    double startedAt = 0;  // real time the clip's start would have sounded (shifted by pauses)
    double pausedAt = 0;
    float gain = 1;
  };
  VoiceState* Find(Voice voice);
  const VoiceState* Find(Voice voice) const;
  bool Sounding(const VoiceState& v, double now) const;

  std::function<double()> now_;
  std::vector<VoiceState> voices_;
};

}  // namespace rt
