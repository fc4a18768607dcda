#pragma once
// The renderer backend of the page: draws a DrawList with WebGL 1 (OpenGL ES 2) as the SDL backend
// draws it, so the page shows what the window shows. Sprite textures are uploaded once per texture;
// text runs are rasterised by TrueTypeFonts once per (run, face, pixel size) and kept while used.
//
// Copies go to whole pixels as SDL's texture copy puts them (both edges rounded), their texel
// rectangle rounded as SDL rounds it; triangles keep their sub-pixel positions. Blending is straight
// alpha as SDL's blend mode: colour = src * srcAlpha + dst * (1 - srcAlpha). Letterbox bars are
// black, the viewport is filled with the camera's background and drawing is clipped to it.
// Everything of one frame goes up in one vertex buffer and is drawn in runs of one texture.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

namespace rt {

class GlRenderer {
 public:
  static constexpr uint64_t kTextUnusedFrames = 120;  // text rasters unused this long are released

  // Builds the shader and buffers on the current GL context; nullptr with `error` set when it
  // cannot.
  static std::unique_ptr<GlRenderer> Create(std::string& error);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Clears the target (`width` x `height` pixels) and draws the list.
  void Draw(const DrawList& list, int width, int height);

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  struct Run {
    unsigned texture;
    uint32_t first, count;
  };
  struct ImageEntry {
    std::weak_ptr<const Texture> texture;
    unsigned gl;
  };
  struct TextEntry {
    unsigned gl;
    int width, height;
    uint64_t lastUsed;
  };

  GlRenderer() = default;
  unsigned Resolve(const TextureSource& source, int* width, int* height);
  unsigned TextTexture(const TextureSource::TextRun& run, int* width, int* height);
  void AddQuad(unsigned texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
               const Color& c);
  void AddVertices(unsigned texture, const DrawVertex* v, uint32_t count);
  void Evict();

  unsigned program_ = 0, buffer_ = 0, white_ = 0;
  int sizeUniform_ = -1;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, ImageEntry> images_;
  std::unordered_map<std::string, TextEntry> text_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace rt
