#pragma once
// The renderer backend: draws a DrawList through an SDL renderer, sprite textures uploaded once per
// texture, text runs rasterised with SDL_ttf once per (run, face, pixel size) and kept while they
// are used.
//
// Copies go through SDL's texture copy, triangles through its geometry call; blending is straight
// alpha. A picture copy reaching past the viewport (a zoomed illusion) is cut to the texels that
// show, so SDL never scales the whole of it. Letterbox bars are black, the viewport is filled with
// the camera's background and drawing is clipped to it.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

class SdlRenderer {
 public:
  // Text rasters not used for this many frames are released.
  static constexpr uint64_t kTextUnusedFrames = 120;

  explicit SdlRenderer(SDL_Renderer* renderer);  // not owned; must outlive this object
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the target and draws the list (no present).
  void Draw(const DrawList& list);

  // Cache sizes, for tests and benchmarks.
  std::size_t TextRasterCount() const { return text_.size(); }
  std::size_t TextureCount() const { return images_.size(); }
  uint64_t TextRasterisations() const { return rasterisations_; }

 private:
  struct ImageEntry {
    std::weak_ptr<const Texture> texture;
    SDL_Texture* sdl;
  };
  struct TextEntry {
    SDL_Texture* sdl;
    int width, height;
    uint64_t lastUsed;
  };
  SDL_Texture* Resolve(const TextureSource& source, int* width, int* height);
  SDL_Texture* TextTexture(const TextureSource::TextRun& run, int* width, int* height);
  void Evict();

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  uint64_t rasterisations_ = 0;
  std::unordered_map<uint64_t, ImageEntry> images_;
  std::unordered_map<std::string, TextEntry> text_;
  struct Scratch;  // vertex buffer in SDL's layout, reused between frames
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace rt
