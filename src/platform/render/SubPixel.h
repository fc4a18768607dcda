#pragma once
// Resamples an axis-aligned picture onto the target's pixel grid at a fractional position, for
// backends whose own copy can only start on a whole pixel. A picture sliding half a pixel a frame
// then moves half a pixel every frame, instead of holding one frame and jumping a whole pixel the
// next.
//
// Each axis is resampled on its own: bilinearly where the picture is magnified, by the area each
// texel covers where it is minified; the pixels the picture's edges cross are covered in
// proportion. Work is done in premultiplied alpha; the result is straight alpha.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace rt {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct SubPixelPicture {
  PixelRect rect;             // the target pixels it covers, inside the clip
  std::vector<uint8_t> rgba;  // rect.width x rect.height, rows from the top, straight alpha
};

// Resamples texels `src` of an RGBA picture `texels` (`textureWidth` texels a row, rows from the
// top) onto the target rectangle [dstMin, dstMin + dstSize) (pixels, y down), cut to `clip`.
// False, with `out` empty, when nothing of it lies inside the clip or a rectangle is empty.
bool ResampleAt(const uint8_t* texels, int textureWidth, const PixelRect& src, glm::vec2 dstMin,
                glm::vec2 dstSize, const PixelRect& clip, SubPixelPicture& out);

// The share of pixel column (or row) `pixel`, [pixel, pixel + 1), that [from, from + size) covers.
float PixelCoverage(int pixel, float from, float size);

}  // namespace rt
