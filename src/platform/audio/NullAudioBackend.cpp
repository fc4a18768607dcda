#include "platform/audio/NullAudioBackend.h"

#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace rt {

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(std::move(now)) {
  if (!now_)
    now_ = [] {
      World* w = World::CurrentOrNull();
      return w ? w->Time().realTime : 0.0;
    };
}

NullAudioBackend::VoiceState* NullAudioBackend::Find(Voice voice) {
  if (voice < 0 || std::size_t(voice) >= voices_.size() || !voices_[voice].open) return nullptr;
  return &voices_[voice];
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(Voice voice) const {
  return const_cast<NullAudioBackend*>(this)->Find(voice);
}

bool NullAudioBackend::Sounding(const VoiceState& v, double now) const {
  if (!v.started || v.paused || !v.clip) return false;
  if (v.loop) return v.clip->LengthSeconds() > 0;
  return now - v.startedAt < v.clip->LengthSeconds() - kTimeEpsilon;
}

AudioBackend::Voice NullAudioBackend::OpenVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].open) {
      voices_[i] = VoiceState{.open = true};
      return Voice(i);
    }
  voices_.push_back(VoiceState{.open = true});
  return Voice(voices_.size() - 1);
}

void NullAudioBackend::CloseVoice(Voice voice) {
  if (auto* v = Find(voice)) *v = VoiceState{};
}

bool NullAudioBackend::Play(Voice voice, const AudioClipPtr& clip, bool loop, float gain) {
  VoiceState* v = Find(voice);
  if (!v || !clip) return false;
  v->clip = clip;
  v->loop = loop;
  v->gain = gain;
  v->started = true;
  v->paused = false;
  v->startedAt = now_();
  return true;
}

void NullAudioBackend::Stop(Voice voice) {
  if (auto* v = Find(voice)) {
    v->started = false;
    v->paused = false;
  }
}

void NullAudioBackend::Pause(Voice voice) {
  VoiceState* v = Find(voice);
  if (!v) return;
  const double now = now_();
  if (!Sounding(*v, now)) return;
  v->paused = true;
  v->pausedAt = now;
}

void NullAudioBackend::Resume(Voice voice) {
  VoiceState* v = Find(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  v->startedAt += now_() - v->pausedAt;
}

void NullAudioBackend::SetGain(Voice voice, float gain) {
  if (auto* v = Find(voice)) v->gain = gain;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
  const VoiceState* v = Find(voice);
  return v && Sounding(*v, now_());
}

bool NullAudioBackend::IsPaused(Voice voice) const {
  const VoiceState* v = Find(voice);
  return v && v->paused;
}

float NullAudioBackend::Gain(Voice voice) const {
  const VoiceState* v = Find(voice);
  return v ? v->gain : 0.0f;
}

int NullAudioBackend::OpenVoices() const {
  int n = 0;
  for (auto& v : voices_) n += v.open;
  return n;
}

}  // namespace rt
