#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/core/ProcessStatics.h"

namespace rt {
namespace {

constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;
int width_ = kDefaultWidth, height_ = kDefaultHeight;
StaticReset reset_([] {
  width_ = kDefaultWidth;
  height_ = kDefaultHeight;
});

}  // namespace

int Screen::Width() { return width_; }
int Screen::Height() { return height_; }

void Screen::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

RectF Screen::Viewport() { return LetterboxViewport(width_, height_); }

RectF Screen::LetterboxViewport(int width, int height) {
  constexpr float kAspect = static_cast<float>(kDefaultWidth) / kDefaultHeight;
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  if (w / h > kAspect) {  // wider than portrait: bars left and right
    const float vw = h * kAspect;
    return {(w - vw) / 2, 0, vw, h};
  }
  const float vh = w / kAspect;
  return {0, (h - vh) / 2, w, vh};
}

glm::vec2 Screen::CanvasToScreen(glm::vec2 c) {
  const RectF vp = Viewport();
  return {vp.x + c.x / kDefaultWidth * vp.width, vp.y + (kDefaultHeight - c.y) / kDefaultHeight * vp.height};
}

glm::vec2 Screen::ScreenToCanvas(glm::vec2 s) {
  const RectF vp = Viewport();
  return {(s.x - vp.x) / vp.width * kDefaultWidth,
          kDefaultHeight - (s.y - vp.y) / vp.height * kDefaultHeight};
}

}  // namespace rt
