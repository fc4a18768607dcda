#pragma once
// The display through SDL: a desktop window (resizable, HiDPI-correct) or a headless target, through
// one code path (SDL's window-and-renderer path; headless uses the dummy video driver and the
// software renderer, with dummy audio, set before SDL starts). The window's events go through
// SdlInput::Feed, the mapping the tests feed.
//
// Mouse positions come in window points from the top-left: WindowToScreen converts them.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Display.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace rt {

class SdlRenderer;

struct DisplayOptions {
  enum class Mode { Window, Headless };
  Mode mode = Mode::Headless;
  int width = 540, height = 960;  // window size in points (headless: pixels)
  std::string title = "Illusions";
  bool vsync = true;  // window only; turn off when measuring
};

class SdlDisplay final : public Display {
 public:
  // Starts SDL's video and opens the target; nullptr with `error` set when it cannot (a window
  // also when no window system answers).
  static std::unique_ptr<SdlDisplay> Open(const DisplayOptions& options, std::string& error);
  ~SdlDisplay() override;  // closes the target and stops SDL's video

  void RenderFrame() override;
  bool SaveScreenshot(const std::string& file) override;
  bool ReadPixels(std::vector<uint32_t>& pixels) override;
  bool ReadLastFrame(std::vector<uint32_t>& pixels) override;
  void PumpEvents(World& world) override;

  // A mouse position (window points, y down) to screen pixels (y up).
  glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;

  SdlRenderer& GetRenderer() { return *renderer_; }
  SDL_Renderer* NativeRenderer() const { return sdl_; }  // for benchmarks against bare SDL calls

 private:
  SdlDisplay() = default;
  // Window events that change the target's size; false for the others.
  bool HandleWindowEvent(const SDL_Event& event);
  void UpdateSize();
  void Draw();
  bool DrawAndRead(std::vector<uint32_t>& pixels);
  bool Read(std::vector<uint32_t>& pixels);
  std::vector<uint32_t> lastFrame_;  // the frame drawn last, when frames are kept
  bool lastFrameRead_ = false;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  bool videoStarted_ = false;  // SDL_InitSubSystem(SDL_INIT_VIDEO) succeeded for this display
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace rt
