#pragma once
// The seam between audio sources and what makes the sound. Two backends sit behind it:
//   - NullAudioBackend: headless runs and tests. Nothing sounds; a voice "plays" for its clip's
//     length in the world's real time, so IsPlaying turns false exactly when the clip would end.
//   - the device's: SDL_mixer in the window, one mixer channel per voice (platform/sdl/
//     MixerAudioBackend.h), which the program opens through OpenDeviceOrSilent.
// Sources talk to the backend through voices: a voice is opened by a source on its first play and
// closed when the source goes, and it plays one clip at a time.
//
// The process has one installed backend (the null one until the program opens audio). A source
// keeps the backend it opened its voice on, so replacing the backend never strands a voice.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace rt {

class AudioBackend {
 public:
  using Voice = int;  // >= 0; meaningful only to the backend that opened it

  virtual ~AudioBackend() = default;
  virtual std::string_view Name() const = 0;  // "null", "SDL_mixer"

  virtual Voice OpenVoice() = 0;
  virtual void CloseVoice(Voice voice) = 0;  // stops it; the id may be handed out again

  // Plays `clip` from its start (a playing or paused voice starts over), looping when asked.
  // `gain` 0..1 is the volume with mute applied. False when the clip cannot be played here.
  virtual bool Play(Voice voice, const AudioClipPtr& clip, bool loop, float gain) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;   // keeps the position; only a playing voice pauses
  virtual void Resume(Voice voice) = 0;  // continues a paused voice; nothing otherwise
  virtual void SetGain(Voice voice, float gain) = 0;
  // Sounding now: started, not paused, not stopped, and not past the clip's end (unless looping).
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual bool IsPaused(Voice voice) const = 0;
};

namespace Audio {

// The installed backend. Reset (as for a fresh process) installs a new null backend.
const std::shared_ptr<AudioBackend>& Backend();
void Install(std::shared_ptr<AudioBackend> backend);

// Opens the platform's backend on the default device; nullptr with `error` set when it cannot.
using DeviceOpener = std::function<std::shared_ptr<AudioBackend>(std::string& error)>;

// For the window: opens the device backend with `open` and installs it. Without an audio device
// this fails; the program carries on silent on the null backend and says so once, as an
// information line. Returns true when real audio is on.
bool OpenDeviceOrSilent(const DeviceOpener& open);

}  // namespace Audio
}  // namespace rt
