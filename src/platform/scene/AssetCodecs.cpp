/*
 * Turns an authored asset name into a shared pointer to the loaded sprite, sound clip or font.
 * Each reader first passes the value through one common check, which separates null from a usable
 * name and rejects the rest. Sprites and clips are then looked for on disk before loading, so a
 * missing file and an unreadable one give different errors; fonts go straight to their loader.
 */
#include "platform/scene/AssetCodecs.h"

#include <fmt/format.h>

#include <filesystem>

namespace rt {

namespace {

// The asset path of a string value, or none for null; anything else fails the load.
bool AssetName(const nlohmann::json& value, const FieldReader& reader, const char* what, std::string& name) {
  // Null is the one case that returns false; callers then empty the field and stop. A wrong type
  // or an empty string ends the load through the reader instead.
  if (value.is_null()) return false;
  if (!value.is_string()) reader.Expected(what, value);
  name = value.get<std::string>();
  if (name.empty()) reader.Fail(fmt::format("empty {} name (use null for none)", what));
  return true;
}

bool IsFile(const std::filesystem::path& p) {
  // The error_code overload does not throw, so a path that cannot be queried counts as no file.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

void FieldCodec<std::shared_ptr<const Sprite>>::Read(const nlohmann::json& value,
                                                     std::shared_ptr<const Sprite>& field,
                                                     const FieldReader& reader) {
  std::string name;
  if (!AssetName(value, reader, "a sprite path", name)) {
    field = nullptr;
    return;
  }
  // Checked first so that a missing picture is the load's one error line.
  const auto file = std::filesystem::path(Sprites::AssetDirectory()) / (name + ".png");
  if (!IsFile(file)) reader.Fail(fmt::format("no sprite \"{}\" ({} does not exist)", name, file.string()));
  field = Sprites::Load(name);
  // The file was found above, so a null result here means its contents could not be loaded.
  if (!field) reader.Fail(fmt::format("sprite \"{}\" cannot be read", name));
}

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& value,
                                                        std::shared_ptr<const AudioClip>& field,
                                                        const FieldReader& reader) {
  std::string name;
  if (!AssetName(value, reader, "a sound clip path", name)) {
    field = nullptr;
    return;
  }
  const auto base = std::filesystem::path(AudioClips::AssetDirectory()) / name;
  // The extension is appended to the text rather than replaced, so a name with a dot keeps it:
  // "click.v2" looks for "click.v2.wav".
  if (!IsFile(base.string() + ".wav") && !IsFile(base.string() + ".ogg"))
    reader.Fail(fmt::format("no sound clip \"{}\" ({}.wav or .ogg)", name, base.string()));
  field = AudioClips::Load(name);
  if (!field) reader.Fail(fmt::format("sound clip \"{}\" cannot be read", name));
}

void FieldCodec<std::shared_ptr<const Font>>::Read(const nlohmann::json& value,
                                                   std::shared_ptr<const Font>& field,
                                                   const FieldReader& reader) {
  std::string name;
  if (!AssetName(value, reader, "a font name", name)) {
    field = nullptr;
    return;
  }
  field = Font::Load(name);
  if (!field) reader.Fail(fmt::format("no font \"{}\"", name));
}

}  // namespace rt
