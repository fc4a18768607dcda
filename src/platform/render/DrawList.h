#pragma once
// The UI of a world as a flat list of drawing commands in target pixels, built once per frame.
//
// Order: canvases by sortingOrder, then scene order (Canvas.h); inside a canvas, hierarchy order,
// depth first, later siblings on top; inside an object, its graphics in component order. Inactive
// objects and subtrees whose effective group alpha is 0 are skipped.
//
// Each graphic's quads become either a Copy (an axis-aligned, unflipped rectangle on the target:
// drawn as a texture copy, exact to the pixel) or triangles (rotated, skewed or flipped pictures,
// radial fills), split so that no piece is larger than kMaxPieceSide pixels on a side: the software
// renderer overflows on large textured triangles. Adjacent triangle commands that sample the same
// texture are merged into one.
//
// Coordinates here are the renderer's: pixels from the target's top-left corner, y down.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/ui/Geometry.h"

namespace rt {

class Graphic;
class World;

struct DrawVertex {
  glm::vec2 position;  // target pixels, y down
  glm::vec2 uv;        // normalised, v down
  Color color;         // straight alpha, groups' alpha included
};

struct DrawCommand {
  enum class Kind { Copy, Triangles };
  Kind kind;
  int texture;            // index into DrawList::textures
  const Graphic* source;  // the graphic it came from; valid only during the frame it was built
  // Copy: the destination (top-left, size), the uv rectangle (top-left, bottom-right) and a colour.
  glm::vec2 dstMin, dstSize;
  glm::vec2 uvMin, uvMax;
  Color color;
  // Copy of a text run: draw the raster at its own size times this factor, from dstMin (keeps glyphs
  // crisp; the layout box only places it). 0 for other copies.
  float rasterScale = 0;
  // Triangles: vertices [firstVertex, firstVertex + vertexCount) of DrawList::vertices.
  uint32_t firstVertex = 0, vertexCount = 0;
};

struct DrawList {
  static constexpr float kMaxPieceSide = 400;

  RectF viewport;  // letterboxed area, y down
  // The world's frame it shows (Time::frameCount): a screenshot or read-back draws a frame again,
  // which is no motion.
  std::int64_t frame = 0;
  Color background = Color::Black();
  bool hasCamera = false;
  std::vector<TextureSource> textures;
  std::vector<DrawCommand> commands;
  std::vector<DrawVertex> vertices;

  void Clear();
};

// The key a renderer backend caches a text run's raster by: one per (face file, pixel size, text).
std::string TextRunKey(const TextureSource::TextRun& run);

// Builds the frame's draw list for the UI of `world` at the current screen size (Screen.h), seen by
// the main camera. Reuses `list`'s storage.
void BuildDrawList(const World& world, DrawList& list);

}  // namespace rt
