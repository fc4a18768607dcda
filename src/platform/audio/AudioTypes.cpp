#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioFields.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"

namespace rt {

void RegisterAudioTypes() {
  RegisterOnce([] {
    RegisterComponent<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Field("playOnActivate", &AudioSource::playOnActivate)
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume);
  });
}

}  // namespace rt
