// The codecs of the UI's asset fields: sprites and fonts.

#include "platform/ui/UiFields.h"

namespace rt {

void FieldCodec<SpritePtr>::Read(const nlohmann::json& value, SpritePtr& field, const FieldReader& reader) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (!value.is_string()) reader.Expected("a sprite's asset path (a string) or null", value);
  std::string error;
  field = Sprites::TryLoad(value.get<std::string>(), reader.AssetDir().string(), error);
  if (!field) reader.Fail(error);
}

void FieldCodec<FontPtr>::Read(const nlohmann::json& value, FontPtr& field, const FieldReader& reader) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (!value.is_string()) reader.Expected("a font name (a string) or null", value);
  std::string error;
  field = Font::Find(value.get<std::string>(), error);
  if (!field) reader.Fail(error);
}

}  // namespace rt
