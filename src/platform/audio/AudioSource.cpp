#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rt {

AudioSource::~AudioSource() {
  if (backend_) backend_->CloseVoice(voice_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource on \"{}\": Play without a clip; nothing plays", Owner().Name());
    return;
  }
  if (!IsActive()) {
    Log::Warning("AudioSource on \"{}\": cannot play \"{}\" while inactive", Owner().Name(), clip_->Name());
    return;
  }
  // A source that was last used with another backend (the device opened later) moves to the new one.
  if (backend_ != Audio::Backend()) {
    if (backend_) backend_->CloseVoice(voice_);
    backend_ = Audio::Backend();
    voice_ = backend_->OpenVoice();
  }
  backend_->Play(voice_, clip_, loop_, Gain());
}

void AudioSource::Stop() {
  if (backend_) backend_->Stop(voice_);
}

void AudioSource::Pause() {
  if (backend_) backend_->Pause(voice_);
}

void AudioSource::UnPause() {
  if (backend_) backend_->Resume(voice_);
}

bool AudioSource::IsPlaying() const { return backend_ && backend_->IsPlaying(voice_); }

bool AudioSource::IsPaused() const { return backend_ && backend_->IsPaused(voice_); }

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (backend_) backend_->SetGain(voice_, Gain());
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (backend_) backend_->SetGain(voice_, Gain());
}

void AudioSource::OnActivate() {
  if (playOnActivate && clip_) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

}  // namespace rt
