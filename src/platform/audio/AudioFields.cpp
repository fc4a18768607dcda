// The codec of sound clip fields.

#include "platform/audio/AudioFields.h"

namespace rt {

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& value, AudioClipPtr& field,
                                    const FieldReader& reader) {
  if (value.is_null()) {
    field = nullptr;
    return;
  }
  if (!value.is_string()) reader.Expected("a sound clip's asset path (a string) or null", value);
  std::string error;
  field = AudioClips::TryLoad(value.get<std::string>(), reader.AssetDir().string(), error);
  if (!field) reader.Fail(error);
}

}  // namespace rt
