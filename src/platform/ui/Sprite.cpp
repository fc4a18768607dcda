#include "platform/ui/Sprite.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt {
namespace {

std::atomic<uint64_t> nextTextureId_{1};

std::map<std::string, SpritePtr>& Cache() {
  static std::map<std::string, SpritePtr> cache;
  return cache;
}
StaticReset reset_([] { Cache().clear(); });

// Installed by the program, not state of a run: kept across the process statics' reset.
Sprites::ImageDecoder& Decoder() {
  static Sprites::ImageDecoder decoder;
  return decoder;
}

bool ReadVector(const nlohmann::json& j, const char* key, std::size_t n, float* out, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if (!v.is_array() || v.size() != n ||
      !std::all_of(v.begin(), v.end(), [](auto& e) { return e.is_number(); })) {
    error = fmt::format("\"{}\" must be an array of {} numbers", key, n);
    return false;
  }
  for (std::size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
  return true;
}

// Reads the optional settings file beside a sprite; false with `error` set when it is malformed.
bool ReadSettings(const std::string& file, Sprite::Settings& settings, Texture::Readable& readable,
                  std::string& error) {
  std::ifstream in(file);
  if (!in) return true;
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "rect" && it.key() != "border" && it.key() != "pivot" && it.key() != "pixelsPerUnit" &&
        it.key() != "readable") {
      error = fmt::format("unknown field \"{}\"", it.key());
      return false;
    }
  float rect[4];
  if (j.contains("rect")) {
    if (!ReadVector(j, "rect", 4, rect, error)) return false;
    settings.rect = RectF{rect[0], rect[1], rect[2], rect[3]};
  }
  if (!ReadVector(j, "border", 4, &settings.border.x, error)) return false;
  if (!ReadVector(j, "pivot", 2, &settings.pivot.x, error)) return false;
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) {
      error = "\"pixelsPerUnit\" must be a number above 0";
      return false;
    }
    settings.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
  }
  if (j.contains("readable")) {
    if (!j["readable"].is_boolean()) {
      error = "\"readable\" must be true or false";
      return false;
    }
    readable = j["readable"].get<bool>() ? Texture::Readable::Yes : Texture::Readable::No;
  }
  return true;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, Readable readable)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      rgba_(std::move(rgba)),
      readable_(readable),
      id_(nextTextureId_++) {
  // A buffer of the wrong size would be read past its end by the renderer and GetPixel.
  width_ = std::max(width_, 1);
  height_ = std::max(height_, 1);
  const std::size_t expected = static_cast<std::size_t>(width_) * height_ * 4;
  if (rgba_.size() != expected) {
    Log::Error("texture \"{}\": {} bytes of pixels for {} x {} (needs {}); padded with transparent pixels",
               name_, rgba_.size(), width_, height_, expected);
    rgba_.resize(expected, 0);
  }
}

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, Settings settings)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      border_(settings.border),
      pivot_(settings.pivot),
      pixelsPerUnit_(settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 100) {
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  RectF r = settings.rect.value_or(RectF{0, 0, w, h});
  r.x = std::clamp(r.x, 0.0f, w);
  r.y = std::clamp(r.y, 0.0f, h);
  r.width = std::clamp(r.width, 0.0f, w - r.x);
  r.height = std::clamp(r.height, 0.0f, h - r.y);
  rect_ = r;
  border_ = glm::max(border_, glm::vec4(0));
}

glm::vec2 Sprite::NativeSize() const { return rect_.Size() * (100 / pixelsPerUnit_); }

glm::vec2 Sprite::UvMin() const {
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.x / w, (h - rect_.y - rect_.height) / h};
}

glm::vec2 Sprite::UvMax() const {
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {(rect_.x + rect_.width) / w, (h - rect_.y) / h};
}

PixelRead Sprite::GetPixel(int x, int y) const {
  if (!texture_->IsReadable())
    return {Color::Clear(), PixelError::NotReadable,
            fmt::format("Texture '{}' is not readable, the texture memory can not be accessed from scripts. "
                        "You can make the texture readable in its sprite settings (\"readable\": true).",
                        texture_->Name())};
  const int w = texture_->Width(), h = texture_->Height();
  x = std::clamp(x, 0, w - 1);
  y = std::clamp(y, 0, h - 1);
  const uint8_t* p = &texture_->Rgba()[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
  return {Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, PixelError::None, {}};
}

std::shared_ptr<const Texture> Sprites::DecodePng(const std::string& file, Texture::Readable readable,
                                                  std::string& error) {
  const ImageDecoder& decode = Decoder();
  if (!decode) {
    error = "no image decoder is installed";
    return nullptr;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  if (!decode(file, width, height, pixels, error)) return nullptr;
  return std::make_shared<const Texture>(file, width, height, std::move(pixels), readable);
}

Sprites::ImageDecoder Sprites::InstallDecoder(ImageDecoder decoder) {
  std::swap(decoder, Decoder());
  return decoder;
}

SpritePtr Sprites::TryLoad(const std::string& assetPath, const std::string& assetDirectory,
                           std::string& error) {
  const std::string base = assetDirectory + "/" + assetPath;
  auto& cache = Cache();
  if (auto it = cache.find(base); it != cache.end()) return it->second;
  Sprite::Settings settings;
  Texture::Readable readable = Texture::Readable::No;
  std::string why;
  if (!ReadSettings(base + ".sprite.json", settings, readable, why)) {
    error = fmt::format("{}.sprite.json: {}", base, why);
    return nullptr;
  }
  auto texture = DecodePng(base + ".png", readable, why);
  if (!texture) {
    error = fmt::format("cannot read {}.png: {}", base, why);
    return nullptr;
  }
  auto sprite = std::make_shared<const Sprite>(assetPath, std::move(texture), settings);
  cache.emplace(base, sprite);
  return sprite;
}

SpritePtr Sprites::Load(const std::string& assetPath) {
  std::string error;
  SpritePtr sprite = TryLoad(assetPath, Assets::Dir().string(), error);
  if (!sprite) Log::Error("sprite \"{}\": {}", assetPath, error);
  return sprite;
}

SpritePtr Sprites::FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba,
                              Texture::Readable readable, Sprite::Settings settings) {
  auto texture = std::make_shared<const Texture>(name, width, height, std::move(rgba), readable);
  return std::make_shared<const Sprite>(std::move(name), std::move(texture), settings);
}

}  // namespace rt
