#pragma once
// Authored fields that name packaged assets: a sprite ("sprites/button", assets/sprites/button.png),
// a sound clip ("sound/click", assets/sound/click.wav or .ogg) or a font family ("DejaVuSans").
// null leaves the field empty. An asset that does not exist fails the load, naming the field and
// the asset. Copies share the loaded asset. FieldCodec.h includes this, so every registration
// sees these codecs (they take precedence over the one for config assets).

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace rt {

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const Sprite>& field,
                   const FieldReader& reader);
};

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const AudioClip>& field,
                   const FieldReader& reader);
};

template <>
struct FieldCodec<std::shared_ptr<const Font>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const Font>& field,
                   const FieldReader& reader);
};

}  // namespace rt
