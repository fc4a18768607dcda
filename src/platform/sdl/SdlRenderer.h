#pragma once
// The renderer backend: draws a DrawList through an SDL renderer, sprite textures uploaded once per
// texture, text runs rasterised with SDL_ttf once per (run, face, pixel size) and kept while they
// are used.
//
// Copies go through SDL's texture copy, triangles through its geometry call; blending is straight
// alpha. A picture copy reaching past the viewport (a zoomed illusion) is cut to the texels that
// show, so SDL never scales the whole of it. Letterbox bars are black, the viewport is filled with
// the camera's background and drawing is clipped to it.
//
// Still copies are drawn on whole pixels, so that texts, panels and pictures at rest stay crisp and
// the pieces of a sliced picture meet without seams. A copy that slides (the same graphic's copy at
// the same size as in the previous frame, somewhere else) is drawn at its fractional position
// instead (SubPixel.h), so slow motion advances evenly rather than in whole-pixel jumps.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SubPixel.h"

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
  // Whether `cmd`, the `ordinal`-th copy of its graphic in this frame, slid since the last frame.
  bool Slid(const DrawCommand& cmd, int ordinal);
  void FillSliding(const DrawCommand& cmd);
  void CopySliding(const DrawCommand& cmd, const Texture& texture, const PixelRect& src,
                   const PixelRect& clip);

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  uint64_t rasterisations_ = 0;
  std::unordered_map<uint64_t, ImageEntry> images_;
  std::unordered_map<std::string, TextEntry> text_;
  struct Scratch;  // vertex buffer in SDL's layout, reused between frames
  std::unique_ptr<Scratch> scratch_;
  struct Placement {
    glm::vec2 min, size;
  };
  struct CopyKey {
    const Graphic* graphic;
    int ordinal;
    bool operator==(const CopyKey&) const = default;
  };
  struct CopyKeyHash {
    std::size_t operator()(const CopyKey& k) const {
      return std::hash<const void*>()(k.graphic) ^
             (static_cast<std::size_t>(k.ordinal) * 0x9E3779B97F4A7C15ull);
    }
  };
  // Where each copy was drawn in the previous frame and in this one (keyed by graphic and ordinal:
  // compared, never dereferenced).
  std::unordered_map<CopyKey, Placement, CopyKeyHash> placedBefore_, placedNow_;
  std::int64_t drawnFrame_ = -1;
  SubPixelPicture sliding_;              // the resampled copy being drawn
  SDL_Texture* slideTexture_ = nullptr;  // streaming, grown to the largest resampled copy
  int slideWidth_ = 0, slideHeight_ = 0;
};

}  // namespace rt
