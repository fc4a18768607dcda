#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/VoiceSlots.h"
#include "platform/core/Log.h"

namespace rt {

namespace {

class MixerAudioBackend final : public AudioBackend {
 public:
  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view Name() const override { return "SDL_mixer"; }

  Voice OpenVoice() override {
    const std::size_t channels = voices_.Count();
    const Voice voice = voices_.Open();
    if (voices_.Count() > channels) Mix_AllocateChannels(int(voices_.Count()));
    return voice;
  }

  void CloseVoice(Voice voice) override {
    if (Valid(voice)) Mix_HaltChannel(voice);
    voices_.Close(voice);
  }

  bool Play(Voice voice, const AudioClipPtr& clip, bool loop, float gain) override {
    if (!Valid(voice) || !clip) return false;
    Mix_Chunk* chunk = ChunkOf(*clip);
    if (!chunk) return false;
    Mix_HaltChannel(voice);
    Mix_Volume(voice, ToMixerVolume(gain));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
      Log::Error("audio: cannot play \"{}\": {}", clip->Name(), Mix_GetError());
      return false;
    }
    return true;
  }

  void Stop(Voice voice) override {
    if (Valid(voice)) Mix_HaltChannel(voice);
  }
  void Pause(Voice voice) override {
    if (!IsPlaying(voice)) return;
    // SDL_mixer marks a pause with the current tick count, so a pause at tick 0 (the first
    // millisecond after audio started) would not take.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    Mix_Pause(voice);
  }
  void Resume(Voice voice) override {
    if (IsPaused(voice)) Mix_Resume(voice);
  }
  void SetGain(Voice voice, float gain) override {
    if (Valid(voice)) Mix_Volume(voice, ToMixerVolume(gain));
  }
  bool IsPlaying(Voice voice) const override {
    return Valid(voice) && Mix_Playing(voice) && !Mix_Paused(voice);
  }
  bool IsPaused(Voice voice) const override {
    return Valid(voice) && Mix_Playing(voice) && Mix_Paused(voice);
  }

 private:
  bool Valid(Voice voice) const { return voices_.IsOpen(voice); }
  static int ToMixerVolume(float gain) {
    return int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

  Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), int(clip.Bytes().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Error("audio: cannot decode \"{}\": {}", clip.Name(), Mix_GetError());
      return nullptr;
    }
    chunks_.emplace(clip.Id(), chunk);
    return chunk;
  }

  VoiceSlots voices_;
  std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
};

#if defined(__linux__) && !defined(__ANDROID__)
// SDL probes ALSA when no sound server answers; on a machine without a sound card libasound then
// prints its own "ALSA lib ..." lines to stderr before SDL reports the failure, which the program
// reports itself in one line. A no-op error handler keeps libasound quiet. SDL loads the same
// library, so the handle stays open for the handler to stay in place. Without libasound there is
// nothing to silence.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  auto setHandler = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(IgnoreAlsaError);
}
#else
void SilenceAlsaErrors() {}
#endif

}  // namespace

std::shared_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(0);
  return std::make_shared<MixerAudioBackend>();
}

}  // namespace rt
