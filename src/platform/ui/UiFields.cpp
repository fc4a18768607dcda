// Scene file descriptions of the UI components, and the codecs of their asset fields.

#include "platform/ui/UiFields.h"

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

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
