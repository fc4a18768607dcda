#pragma once
// Pictures: textures loaded from PNG and the sprites (rectangles of a texture) that images show.
//
// Pixel coordinates in this API are texture pixels with the origin at the lower-left corner and y
// up: textureRect, border and GetPixel all use them, so a hit test can map a point measured from a
// rectangle's lower-left corner straight into the texture.
//
// Sprite files: `Sprites::Load("sprites/button")` reads assets/sprites/button.png and, when present,
// the settings beside it in assets/sprites/button.sprite.json, all fields optional:
//   { "rect": [x, y, w, h], "border": [left, bottom, right, top], "pivot": [x, y],
//     "pixelsPerUnit": 100, "readable": true }
// Defaults: the whole texture, no border, centred pivot, 100 pixels per unit, not readable.
//
// Readability: every texture keeps its pixels (the renderer uploads them), but only a texture
// marked readable lets the app read them back; GetPixel on another fails with the platform's
// "not readable" error, which the caller can log. This keeps the rule visible for the app's shaped
// buttons exactly as a phone platform enforces it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/ui/Geometry.h"

namespace rt {

// RGBA pixels (straight alpha), rows stored top row first as in the file. Immutable once made.
class Texture {
 public:
  enum class Readable { No, Yes };
  // `rgba` holds width * height * 4 bytes; `name` names it in errors (the asset path).
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba, Readable readable);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsReadable() const { return readable_ == Readable::Yes; }
  // Unique for the life of the process (the renderer keys its uploads by it).
  uint64_t Id() const { return id_; }
  // The stored pixels for the renderer; app code reads through Sprite::GetPixel.
  const std::vector<uint8_t>& Rgba() const { return rgba_; }

 private:
  std::string name_;
  int width_, height_;
  std::vector<uint8_t> rgba_;
  Readable readable_;
  uint64_t id_;
};

enum class PixelError { None, NotReadable };

struct PixelRead {
  Color color;  // straight alpha, 0..1; transparent black on failure
  PixelError error = PixelError::None;
  std::string message;  // the platform's error text when error != None
  explicit operator bool() const { return error == PixelError::None; }
};

class Sprite {
 public:
  struct Settings {
    std::optional<RectF> rect;     // texture pixels (lower-left origin); whole texture if unset
    glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top, in pixels
    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;  // > 0
  };

  Sprite(std::string name, std::shared_ptr<const Texture> texture, Settings settings);

  const std::string& Name() const { return name_; }  // the asset path it was loaded by
  const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
  RectF TextureRect() const { return rect_; }
  glm::vec4 Border() const { return border_; }  // left, bottom, right, top
  glm::vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  bool HasBorder() const { return border_ != glm::vec4(0); }
  // The size an image shows this sprite at natively, in canvas units (rect size * 100 / ppu).
  glm::vec2 NativeSize() const;
  // uv of the texture rectangle's upper-left and lower-right corners (see Geometry.h).
  glm::vec2 UvMin() const;
  glm::vec2 UvMax() const;

  // The texel at (x, y) of the texture (lower-left origin). Coordinates outside the texture are
  // clamped to its edge. Fails with PixelError::NotReadable unless the texture is readable.
  PixelRead GetPixel(int x, int y) const;

 private:
  std::string name_;
  std::shared_ptr<const Texture> texture_;
  RectF rect_;
  glm::vec4 border_;
  glm::vec2 pivot_;
  float pixelsPerUnit_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

namespace Sprites {

// Loads (once; later calls share the result) the sprite of an asset path, without extension,
// relative to the asset folder (Assets.h). Logs an error naming the file and returns nullptr when the PNG
// or its settings cannot be read.
SpritePtr Load(const std::string& assetPath);
// The same from another asset directory, without logging: nullptr with `error` set on failure.
SpritePtr TryLoad(const std::string& assetPath, const std::string& assetDirectory, std::string& error);
// A sprite over pixels made in code (tools, tests, plain shapes); `rgba` as for Texture.
SpritePtr FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba,
                     Texture::Readable readable = Texture::Readable::Yes, Sprite::Settings settings = {});
// Decodes a PNG file (any path) into a texture with the installed decoder; nullptr with `error`
// set on failure.
std::shared_ptr<const Texture> DecodePng(const std::string& file, Texture::Readable readable,
                                         std::string& error);

// The image library behind DecodePng (stb_image: platform/image/PngFiles.h): reads an
// image file into `rgba` (straight alpha, top row first, width * height * 4 bytes); false with
// `error` set. The program, the tests and the benchmarks install it before loading anything.
using ImageDecoder = std::function<bool(const std::string& file, int& width, int& height,
                                        std::vector<uint8_t>& rgba, std::string& error)>;
// Installs the decoder (process-wide; main thread only); returns the previous one. Without one,
// every decode fails saying so.
ImageDecoder InstallDecoder(ImageDecoder decoder);

}  // namespace Sprites
}  // namespace rt
