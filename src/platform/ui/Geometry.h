#pragma once
// Plain geometry of the UI layer: rectangles and the meshes graphics hand to the renderer.
//
// Conventions used across ui/ and render/:
//  - Rectangle-local coordinates are canvas units, x right, y up, origin at the rectangle's pivot.
//  - Texture coordinates (uv) are normalised 0..1 over the whole texture, origin at the top-left
//    texel corner, v down (the order of rows in a PNG file).
//  - Sprite and pixel coordinates in the public sprite API are texture pixels with the origin at the
//    lower-left corner, y up (see Sprite.h).

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace rt {

class Texture;

struct RectF {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Edges included, so a point exactly on the lower-left corner is inside.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// What a mesh part samples. Exactly one of the two is set; neither means plain white.
struct TextureSource {
  std::shared_ptr<const Texture> image;  // a sprite's texture
  // A rasterised text run, resolved by the renderer's text cache.
  struct TextRun {
    std::string text;      // UTF-8, markup already removed
    std::string fontFile;  // the face file
    int pixelSize = 0;     // raster size on the target, in pixels
    friend bool operator==(const TextRun&, const TextRun&) = default;
  };
  std::shared_ptr<const TextRun> text;

  bool IsWhite() const { return !image && !text; }
};

// An axis-aligned quad in rectangle-local space with a uv rectangle (uvMin at the quad's
// upper-left corner, uvMax at its lower-right, so v runs against y).
struct UiQuad {
  glm::vec2 min, max;      // local corners, min lower-left
  glm::vec2 uvMin, uvMax;  // uv of the upper-left and lower-right corners
  int part;                // index into UiMesh::parts
};

struct UiVertex {
  glm::vec2 position;  // local
  glm::vec2 uv;
};

struct UiTriangle {
  UiVertex v[3];
  int part;
};

// One texture and colour shared by some quads and triangles.
struct UiMeshPart {
  TextureSource texture;
  Color color;  // straight alpha; the renderer multiplies the groups' alpha in
};

// What one graphic draws, in rectangle-local coordinates. Quads come first, then triangles; both
// keep the order in which they were added, which is the order they are drawn in.
struct UiMesh {
  std::vector<UiMeshPart> parts;
  std::vector<UiQuad> quads;
  std::vector<UiTriangle> triangles;

  void Clear() {
    parts.clear();
    quads.clear();
    triangles.clear();
  }
  int AddPart(TextureSource texture, Color color) {
    parts.push_back({std::move(texture), color});
    return static_cast<int>(parts.size()) - 1;
  }
  bool Empty() const { return quads.empty() && triangles.empty(); }
};

}  // namespace rt
