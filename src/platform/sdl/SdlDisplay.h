#pragma once
// The display through SDL: a desktop window (resizable, HiDPI-correct) or a headless target, through
// one code path (SDL's window-and-renderer path; headless uses the dummy video driver and the
// software renderer, with dummy audio, set before SDL starts). The window's events go through
// SdlInput::Feed, the mapping the tests feed.
//
// Mouse positions come in window points from the top-left: WindowToScreen converts them.

#include <memory>
#include <optional>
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
  int width = 540, height = 960;  // window size in points (headless: pixels); window: 0 fits the screen
  std::string title = "Illusions";
  bool vsync = true;  // window only; turn off when measuring
  // Window only.
  bool fullscreen = false;  // full screen on the desktop's resolution (F11 toggles it)
  std::string appId;        // the window's class, as the desktop entry's StartupWMClass names it
  std::string iconFile;     // a PNG for the window's icon; empty or unreadable: none
};

// The largest window of the canvas's aspect inside `usable` (the screen's area for windows, in
// points), with room for the window's frame; at least a quarter of the canvas.
glm::ivec2 FitWindowTo(glm::ivec2 usable);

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

  // The window's size in points when it is neither full screen nor minimised (what is worth
  // remembering for the next start); none for a headless target.
  std::optional<glm::ivec2> WindowedSize() const;
  // F11 in the window's events does the same.
  void ToggleFullscreen();
  bool IsFullscreen() const;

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
