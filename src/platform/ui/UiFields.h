#pragma once
// How scene files name the UI's asset fields (see the scene file format):
//   a sprite: its asset path without extension, "sprites/button" (assets/sprites/button.png), or null;
//   a font: its family name, "DejaVuSans" (or an alias, Font.h), or null for the default family.
// Include this header wherever a component registers a SpritePtr or FontPtr field.

#include "platform/scene/FieldCodec.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace rt {

template <>
struct FieldCodec<SpritePtr> {
  static void Read(const nlohmann::json& value, SpritePtr& field, const FieldReader& reader);
};

template <>
struct FieldCodec<FontPtr> {
  static void Read(const nlohmann::json& value, FontPtr& field, const FieldReader& reader);
};

}  // namespace rt
