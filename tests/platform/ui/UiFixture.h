#pragma once
// A fresh world with a main camera and one canvas, for UI tests.

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRect.h"
#include "support/WorldFixture.h"

namespace test {

class UiFixture : public WorldFixture {
 protected:
  UiFixture() {
    camera_ = &rt::UiBuilder::CreateCamera(scene());
    canvas_ = &rt::UiBuilder::CreateCanvas(scene());
  }
  rt::Camera& camera() { return *camera_; }
  rt::Canvas& canvas() { return *canvas_; }
  rt::SceneObject& canvasObject() { return canvas_->Owner(); }

 private:
  rt::Camera* camera_;
  rt::Canvas* canvas_;
};

// Pixels of a w x h picture, filled by f(x, y) -> RGBA (x, y from the top-left as in a file).
template <class F>
std::vector<uint8_t> MakePixels(int w, int h, F&& f) {
  std::vector<uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto c = f(x, y);
      for (int i = 0; i < 4; ++i) out[(static_cast<std::size_t>(y) * w + x) * 4 + i] = c[i];
    }
  return out;
}

}  // namespace test
