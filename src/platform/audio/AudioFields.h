#pragma once
// How scene files name sound clips: the clip's asset path without extension, "sound/click"
// (assets/sound/click.wav or .ogg), or null. Include this header wherever a component registers an
// AudioClipPtr field.
//
// AudioSource's fields in scene files (AudioTypes.cpp registers them): clip, playOnActivate, loop,
// mute, volume (0..1, clamped).

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldCodec.h"

namespace rt {

template <>
struct FieldCodec<AudioClipPtr> {
  static void Read(const nlohmann::json& value, AudioClipPtr& field, const FieldReader& reader);
  static nlohmann::json Write(const AudioClipPtr& field) {
    return field ? nlohmann::json(field->Name()) : nullptr;
  }  // asset path
};

}  // namespace rt
