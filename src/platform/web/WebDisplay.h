#pragma once
// The display in the page: the page's canvas through WebGL 1. In the app's run its drawing buffer
// follows the canvas's CSS box at the device pixel ratio (rotation and resizes included) and the
// page's input comes in through PumpEvents: pointers (mouse, touch, pen) and Escape and the
// history's Back as the Back key, all through PlatformInput, the mapping the SDL window uses too,
// and the page's visibility as focus. A fixed-size display (a script's run) draws at the size it was
// opened with, whatever the canvas's box, so its screenshots match the desktop's headless ones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Display.h"

namespace rt {

class GlRenderer;

class WebDisplay final : public Display {
 public:
  // `followPage`: sized by the page and fed its input; else `width` x `height` pixels. nullptr
  // with `error` set when the canvas gives no WebGL context.
  static std::unique_ptr<WebDisplay> Open(bool followPage, int width, int height, std::string& error);
  ~WebDisplay() override;

  void RenderFrame() override;
  bool SaveScreenshot(const std::string& file) override;
  bool ReadPixels(std::vector<uint32_t>& pixels) override;
  void PumpEvents(World& world) override;

 private:
  WebDisplay() = default;
  void UpdateSize();
  void Draw();
  bool DrawAndRead(std::vector<uint8_t>& rgb);  // the frame as RGB bytes, top row first

  bool followPage_ = false;
  int width_ = 0, height_ = 0;
  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace rt
