#pragma once
// A component that plays one clip through the installed audio backend.
//
//   auto& source = object.AddComponent<AudioSource>();
//   source.SetClip(AudioClips::Load("sound/click"));
//   source.Play();                 // from the start; a playing source starts over
//
// Traps:
//  - Only an active source plays: Play on an inactive one is refused with a warning, and
//    deactivating a source stops it (activating it again plays it only with playOnActivate).
//  - loop is read by Play: changing it while the clip sounds takes effect at the next Play.
//  - IsPlaying is false while paused and once a non-looping clip has ended. Headless (null
//    backend) a clip "plays" for its length in the world's real time, not game time: a time scale
//    of 0 does not hold sounds, as on a phone.
//  - playOnActivate is off for a new source (code and scene files alike); turn it on to have the
//    source start its clip on every activation.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rt {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;  // closes its voice on the backend that opened it

  bool playOnActivate = false;

  const AudioClipPtr& Clip() const { return clip_; }
  void SetClip(AudioClipPtr clip);  // stops what was playing

  void Play();  // from the start; warns and does nothing without a clip or when inactive
  void Stop();
  void Pause();    // holds the position while playing; nothing otherwise
  void UnPause();  // continues after Pause; nothing otherwise
  bool IsPlaying() const;
  bool IsPaused() const;

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute);  // silences without stopping; IsPlaying is unchanged
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1; out-of-range values are clamped

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  float Gain() const { return mute_ ? 0.0f : volume_; }

  AudioClipPtr clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  std::shared_ptr<AudioBackend> backend_;  // the one the voice is open on
  AudioBackend::Voice voice_ = -1;
};

}  // namespace rt
