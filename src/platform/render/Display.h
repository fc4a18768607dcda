#pragma once
// The program's drawing target: a desktop window (resizable, HiDPI-correct) or a headless target,
// through one code path (SDL's window-and-renderer path; headless uses the dummy video driver and the
// software renderer, with dummy audio, set before SDL starts). It keeps Screen's size in step with
// the target and draws the world's UI in the frame's render phase once attached.
//
// Traps:
//  - A window's events come in through PumpEvents once a frame: sizes, pointer and Back key (the
//    same mapping tests feed, SdlInput.h), focus and quitting.
//  - Screen coordinates are target pixels from the lower-left (Screen.h); mouse positions come in
//    window points from the top-left: convert with WindowToScreen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace rt {

class World;

struct DisplayOptions {
  enum class Mode { Window, Headless };
  Mode mode = Mode::Headless;
  int width = 540, height = 960;  // window size in points (headless: pixels)
  std::string title = "Illusions";
  bool vsync = true;  // window only; turn off when measuring
};

class Display {
 public:
  // Starts SDL's video and opens the target; nullptr with `error` set when it cannot (a window
  // also when no window system answers).
  static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
  ~Display();  // detaches from the world, closes the target and stops SDL's video
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Draws `world`'s UI in its render phase from now on (until this display is destroyed).
  void Attach(World& world);
  // Builds and draws the current world's UI and presents it.
  void RenderFrame();
  // Draws the current world's UI and writes it as an RGB PNG file; false (after an error line naming
  // the file) when it cannot.
  bool SaveScreenshot(const std::string& file);
  // Draws the current world's UI and reads it back into `pixels` as 0x00RRGGBB values, PixelWidth()
  // to a row, the top row first; false (after an error line) when the target cannot be read.
  bool ReadPixels(std::vector<uint32_t>& pixels);

  // Handles the window's pending events: sizes, pointer and Back key into Input, focus and quit
  // requests into `world`.
  void PumpEvents(World& world);
  // Handles window events (size changes); false for events it does not use.
  bool HandleEvent(const SDL_Event& event);
  // The desktop's screen saver (the phone's sleep timeout) allowed or held off.
  static void AllowScreenSaver(bool allowed);
  // Ends SDL altogether (video, audio, events) at the end of the program.
  static void QuitPlatform();
  // A mouse position (window points, y down) to screen pixels (y up).
  glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;

  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  bool IsHeadless() const { return headless_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* SdlRenderer() const { return sdl_; }
  Renderer& GetRenderer() { return *renderer_; }
  // The last list drawn (for tests).
  const DrawList& LastDrawList() const { return list_; }

 private:
  Display() = default;
  void UpdateSize();
  void Draw();
  bool DrawAndRead(std::vector<uint32_t>& pixels);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  DrawList list_;
  bool headless_ = true;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // lets the phase handler outlive us safely
};

}  // namespace rt
