#include "platform/web/WebDisplay.h"

#include <GLES2/gl2.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/PlatformInput.h"
#include "platform/web/GlRenderer.h"
#include "platform/web/WebPage.h"

// The PNG writer of the screenshots; its implementation lives in this file alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace rt {

std::unique_ptr<WebDisplay> WebDisplay::Open(bool followPage, int width, int height, std::string& error) {
  if (!web_create_context()) {
    error = "the page's canvas gives no WebGL context";
    return nullptr;
  }
  std::unique_ptr<WebDisplay> display(new WebDisplay());
  display->renderer_ = GlRenderer::Create(error);
  if (!display->renderer_) return nullptr;
  display->followPage_ = followPage;
  display->width_ = width;
  display->height_ = height;
  if (followPage) web_start();
  display->UpdateSize();
  return display;
}

WebDisplay::~WebDisplay() = default;

void WebDisplay::UpdateSize() {
  web_canvas_size(followPage_, &width_, &height_);
  if (width_ != PixelWidth() || height_ != PixelHeight()) SetPixelSize(width_, height_);
}

void WebDisplay::PumpEvents(World& world) {
  using WebPage::EventKind;
  UpdateSize();
  WebPage::Event events[64];
  for (int n; (n = web_take_events(events, 64)) > 0;)
    for (int i = 0; i < n; ++i) {
      const WebPage::Event& e = events[i];
      const int source = static_cast<int>(e.source);
      const glm::vec2 at{static_cast<float>(e.x), static_cast<float>(PixelHeight() - e.y)};  // y up
      switch (static_cast<EventKind>(e.kind)) {
        case EventKind::PointerDown:
          PlatformInput::PointerDown(source, at);
          break;
        case EventKind::PointerMove:
          PlatformInput::PointerMove(source, at);
          break;
        case EventKind::PointerUp:
          PlatformInput::PointerUp(source, at);
          break;
        case EventKind::PointerCancel:
          PlatformInput::PointerCancel(source);
          break;
        case EventKind::BackDown:
          PlatformInput::BackDown(source != 0);
          break;
        case EventKind::BackUp:
          PlatformInput::BackUp();
          break;
        case EventKind::Hidden:
          world.SetFocus(false);
          break;
        case EventKind::Shown:
          world.SetFocus(true);
          break;
      }
    }
}

void WebDisplay::Draw() { renderer_->Draw(BuildFrame(), PixelWidth(), PixelHeight()); }

void WebDisplay::RenderFrame() {
  Draw();
  web_frame_drawn();
}

bool WebDisplay::DrawAndRead(std::vector<uint8_t>& rgb) {
  Draw();
  const int w = PixelWidth(), h = PixelHeight();
  std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgb.resize(static_cast<std::size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {  // GL's rows run from the bottom
    const uint8_t* from = rgba.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
    uint8_t* to = rgb.data() + static_cast<std::size_t>(y) * w * 3;
    for (int x = 0; x < w; ++x) {
      to[x * 3] = from[x * 4];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return true;
}

bool WebDisplay::ReadPixels(std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> rgb;
  if (!DrawAndRead(rgb)) {
    Log::Error("cannot read the canvas back");
    return false;
  }
  pixels.resize(rgb.size() / 3);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (uint32_t(rgb[i * 3]) << 16) | (uint32_t(rgb[i * 3 + 1]) << 8) | rgb[i * 3 + 2];
  return true;
}

bool WebDisplay::SaveScreenshot(const std::string& file) {
  std::vector<uint8_t> rgb;
  if (!DrawAndRead(rgb)) {
    Log::Error("screenshot {}: cannot read the canvas back", file);
    return false;
  }
  if (!stbi_write_png(file.c_str(), PixelWidth(), PixelHeight(), 3, rgb.data(), PixelWidth() * 3)) {
    Log::Error("screenshot {}: cannot write the file", file);
    return false;
  }
  return true;
}

}  // namespace rt
