#include "support/FlashAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace test {

namespace {

// sRGB channel value 0..255 to linear 0..1, as the relative luminance definition gives it.
const std::array<float, 256>& Linear() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
  }();
  return table;
}

}  // namespace

FlashAnalysis::FlashAnalysis(int width, int height, double fps, double unitsPerPixel, int block)
    : width_(width / std::max(block, 1)),
      height_(height / std::max(block, 1)),
      block_(std::max(block, 1)),
      framesPerSecond_(static_cast<int>(std::lround(fps))),
      unitsPerPixel_(unitsPerPixel * block_),
      general_(static_cast<std::size_t>(width_) * height_),
      red_(static_cast<std::size_t>(width_) * height_) {}

void FlashAnalysis::Feed(Channel& c, float v, float minChange, float darkLimit) {
  if (frame_ == 0) {
    c.low = c.high = v;
    return;
  }
  c.low = std::min(c.low, v);
  c.high = std::max(c.high, v);
  const bool rise = c.direction != 1 && v - c.low >= minChange && c.low < darkLimit;
  const bool fall = !rise && c.direction != -1 && c.high - v >= minChange && v < darkLimit;
  if (!rise && !fall) return;
  c.direction = rise ? 1 : -1;
  c.low = c.high = v;
  c.frames[c.next] = frame_;
  c.next = static_cast<uint8_t>((c.next + 1) % kHistory);
  c.count = static_cast<uint8_t>(std::min<int>(c.count + 1, kHistory));
  int inSecond = 0;
  for (int i = 0; i < c.count; ++i)
    if (c.frames[i] > frame_ - framesPerSecond_) ++inSecond;
  c.maxInSecond = static_cast<uint8_t>(std::max<int>(c.maxInSecond, inSecond));
}

void FlashAnalysis::AddFrame(const uint32_t* pixels, int pitch) {
  const auto& linear = Linear();
  // The red rule asks for a change of more than 20, the general one for 0.1 or more.
  const float redStep = std::nextafter(static_cast<float>(kMinRedChange), std::numeric_limits<float>::max());
  const float noDarkLimit = std::numeric_limits<float>::max();
  const float perBlock = 1.f / static_cast<float>(block_ * block_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float r = 0, g = 0, b = 0;
      for (int by = 0; by < block_; ++by) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y * block_ + by) * pitch + x * block_;
        for (int bx = 0; bx < block_; ++bx) {
          const uint32_t p = row[bx];
          r += linear[(p >> 16) & 0xFF];
          g += linear[(p >> 8) & 0xFF];
          b += linear[p & 0xFF];
        }
      }
      r *= perBlock;
      g *= perBlock;
      b *= perBlock;
      const float luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
      const float sum = r + g + b;
      const float redness = sum > 0 && r >= kSaturatedRed * sum ? std::max(0.f, (r - g - b) * 320) : 0;
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      Feed(general_[i], luminance, static_cast<float>(kMinChange), static_cast<float>(kDarkBelow));
      Feed(red_[i], redness, redStep, noDarkLimit);
    }
  }
  ++frame_;
}

double FlashAnalysis::WorstShare(const std::vector<uint8_t>& flags, int width, int height, int side) {
  const int sw = std::clamp(side, 1, width), sh = std::clamp(side, 1, height);
  // Summed-area table with a zero row and column in front.
  std::vector<int> sum(static_cast<std::size_t>(width + 1) * (height + 1), 0);
  auto at = [&](int x, int y) -> int& { return sum[static_cast<std::size_t>(y) * (width + 1) + x]; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      at(x + 1, y + 1) =
          flags[static_cast<std::size_t>(y) * width + x] + at(x, y + 1) + at(x + 1, y) - at(x, y);
  int worst = 0;
  for (int y = 0; y + sh <= height; ++y)
    for (int x = 0; x + sw <= width; ++x)
      worst = std::max(worst, at(x + sw, y + sh) - at(x, y + sh) - at(x + sw, y) + at(x, y));
  return static_cast<double>(worst) / (static_cast<double>(sw) * sh);
}

FlashAnalysis::Result FlashAnalysis::Finish() const {
  Result result;
  result.frames = frame_;
  std::vector<uint8_t> flags(general_.size()), redFlags(red_.size());
  for (std::size_t i = 0; i < general_.size(); ++i) {
    result.maxChanges = std::max<int>(result.maxChanges, general_[i].maxInSecond);
    result.maxRedChanges = std::max<int>(result.maxRedChanges, red_[i].maxInSecond);
    flags[i] = general_[i].maxInSecond > kMaxChangesPerSecond;
    redFlags[i] = red_[i].maxInSecond > kMaxChangesPerSecond;
  }
  const int side = static_cast<int>(std::lround(kSquareUnits / unitsPerPixel_));
  result.worstShare = WorstShare(flags, width_, height_, side);
  result.worstRedShare = WorstShare(redFlags, width_, height_, side);
  return result;
}

}  // namespace test
