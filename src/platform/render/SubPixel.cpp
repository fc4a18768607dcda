#include "platform/render/SubPixel.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

struct Tap {
  int texel;  // from the start of the source rectangle
  float weight;
};

// Taps of one axis: pixel i of [first, first + count) reads taps[begin[i] .. begin[i + 1]).
struct AxisTaps {
  std::vector<int> begin;
  std::vector<Tap> taps;
  int lowest = 0, highest = -1;  // the texels read
};

// 0..255 to the nearest whole number through 8 fractional bits: no library call per channel.
uint8_t ToByte(float v) {
  const int fixed = static_cast<int>(v * 256);
  return static_cast<uint8_t>((fixed + 128) >> 8);
}

AxisTaps Taps(int first, int count, float from, float size, int texels) {
  AxisTaps a;
  a.begin.reserve(static_cast<std::size_t>(count) + 1);
  a.lowest = texels;
  const float scale = size / static_cast<float>(texels);  // pixels per texel
  auto add = [&](int texel, float weight) {
    if (weight <= 0) return;
    a.taps.push_back({texel, weight});
    a.lowest = std::min(a.lowest, texel);
    a.highest = std::max(a.highest, texel);
  };
  for (int i = 0; i < count; ++i) {
    const int pixel = first + i;
    a.begin.push_back(static_cast<int>(a.taps.size()));
    const float cover = PixelCoverage(pixel, from, size);
    if (cover <= 0) continue;
    if (scale >= 1) {  // magnified: bilinear between the two nearest texel centres
      const float u = (static_cast<float>(pixel) + 0.5f - from) / scale - 0.5f;
      const float k = std::floor(u), f = u - k;
      const int k0 = std::clamp(static_cast<int>(k), 0, texels - 1);
      const int k1 = std::clamp(static_cast<int>(k) + 1, 0, texels - 1);
      if (k0 == k1) {
        add(k0, cover);
      } else {
        add(k0, (1 - f) * cover);
        add(k1, f * cover);
      }
    } else {  // minified: each texel by the share of the pixel it covers
      const float lo = std::max((static_cast<float>(pixel) - from) / scale, 0.0f);
      const float hi = std::min((static_cast<float>(pixel) + 1 - from) / scale, static_cast<float>(texels));
      for (int k = static_cast<int>(std::floor(lo)); static_cast<float>(k) < hi && k < texels; ++k)
        add(k, (std::min(hi, static_cast<float>(k + 1)) - std::max(lo, static_cast<float>(k))) * scale);
    }
  }
  a.begin.push_back(static_cast<int>(a.taps.size()));
  return a;
}

}  // namespace

float PixelCoverage(int pixel, float from, float size) {
  const float lo = std::max(static_cast<float>(pixel), from);
  const float hi = std::min(static_cast<float>(pixel + 1), from + size);
  return std::clamp(hi - lo, 0.0f, 1.0f);
}

bool ResampleAt(const uint8_t* texels, int textureWidth, const PixelRect& src, glm::vec2 dstMin,
                glm::vec2 dstSize, const PixelRect& clip, SubPixelPicture& out) {
  out.rect = {};
  out.rgba.clear();
  if (src.width <= 0 || src.height <= 0 || !(dstSize.x > 0) || !(dstSize.y > 0)) return false;
  if (!std::isfinite(dstMin.x) || !std::isfinite(dstMin.y)) return false;
  const int x0 = std::max(static_cast<int>(std::floor(dstMin.x)), clip.x);
  const int y0 = std::max(static_cast<int>(std::floor(dstMin.y)), clip.y);
  const int x1 = std::min(static_cast<int>(std::ceil(dstMin.x + dstSize.x)), clip.x + clip.width);
  const int y1 = std::min(static_cast<int>(std::ceil(dstMin.y + dstSize.y)), clip.y + clip.height);
  if (x1 <= x0 || y1 <= y0) return false;
  const int w = x1 - x0, h = y1 - y0;
  const AxisTaps xs = Taps(x0, w, dstMin.x, dstSize.x, src.width);
  const AxisTaps ys = Taps(y0, h, dstMin.y, dstSize.y, src.height);
  if (ys.highest < ys.lowest || xs.highest < xs.lowest) return false;

  // Horizontal pass over the source rows the vertical taps read, premultiplied.
  const int rows = ys.highest - ys.lowest + 1;
  std::vector<float> across(static_cast<std::size_t>(rows) * w * 4, 0.0f);
  for (int r = 0; r < rows; ++r) {
    const uint8_t* row =
        texels + (static_cast<std::size_t>(src.y + ys.lowest + r) * textureWidth + src.x) * 4;
    float* o = &across[static_cast<std::size_t>(r) * w * 4];
    for (int i = 0; i < w; ++i, o += 4)
      for (int t = xs.begin[i]; t < xs.begin[i + 1]; ++t) {
        const uint8_t* p = row + static_cast<std::size_t>(xs.taps[t].texel) * 4;
        const float a = static_cast<float>(p[3]) / 255 * xs.taps[t].weight;
        o[0] += static_cast<float>(p[0]) * a;
        o[1] += static_cast<float>(p[1]) * a;
        o[2] += static_cast<float>(p[2]) * a;
        o[3] += a;
      }
  }

  out.rect = {x0, y0, w, h};
  out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  std::vector<float> sum(static_cast<std::size_t>(w) * 4);
  for (int j = 0; j < h; ++j) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (int t = ys.begin[j]; t < ys.begin[j + 1]; ++t) {
      const float* in = &across[static_cast<std::size_t>(ys.taps[t].texel - ys.lowest) * w * 4];
      const float wt = ys.taps[t].weight;
      for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += in[c] * wt;
    }
    uint8_t* o = &out.rgba[static_cast<std::size_t>(j) * w * 4];
    for (int i = 0; i < w; ++i, o += 4) {
      const float* s = &sum[static_cast<std::size_t>(i) * 4];
      if (s[3] <= 0) continue;
      const float unmultiply = 1 / s[3];
      for (int c = 0; c < 3; ++c) o[c] = ToByte(std::min(s[c] * unmultiply, 255.0f));
      o[3] = ToByte(std::min(s[3], 1.0f) * 255);
    }
  }
  return true;
}

}  // namespace rt
