#pragma once
// The program's drawing target, whatever backend draws it (the SDL window or headless target:
// platform/sdl/SdlDisplay.h). It keeps Screen's size in step with the target, draws the world's UI
// in the frame's render phase once attached, and hands the window's events to the world. The run
// loop and the screenshot writer know only this interface.
//
// Traps:
//  - A window's events come in through PumpEvents once a frame: sizes, pointer and Back key (the
//    one input mapping the tests feed too), focus and quitting.
//  - Screen coordinates are target pixels from the lower-left (Screen.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace rt {

class World;

class Display {
 public:
  virtual ~Display() = default;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Draws `world`'s UI in its render phase from now on (until this display is destroyed).
  void Attach(World& world);
  // Builds and draws the current world's UI and presents it.
  virtual void RenderFrame() = 0;
  // Draws the current world's UI and writes it as an RGB PNG file; false (after an error line naming
  // the file) when it cannot.
  virtual bool SaveScreenshot(const std::string& file) = 0;
  // Draws the current world's UI and reads it back into `pixels` as 0x00RRGGBB values, PixelWidth()
  // to a row, the top row first; false (after an error line) when the target cannot be read.
  virtual bool ReadPixels(std::vector<uint32_t>& pixels) = 0;
  // From now on, keeps each frame the render phase draws, for ReadLastFrame (a readback a frame,
  // so only for a run that records every frame).
  void KeepFrames() { keepFrames_ = true; }
  // The pixels of the frame the render phase drew last, as ReadPixels gives them, without drawing
  // it again when frames are kept (a backend that does not keep them draws again).
  virtual bool ReadLastFrame(std::vector<uint32_t>& pixels) { return ReadPixels(pixels); }
  // Handles the window's pending events: sizes, pointer and Back key into Input, focus and quit
  // requests into `world`.
  virtual void PumpEvents(World& world) = 0;

  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  // The last list drawn (for tests).
  const DrawList& LastDrawList() const { return list_; }

 protected:
  Display() = default;
  // Builds the current world's draw list (an empty one without a world) for the backend to draw.
  const DrawList& BuildFrame();
  // The target's size in pixels (at least 1 x 1), passed on to Screen.
  void SetPixelSize(int width, int height);
  bool KeepsFrames() const { return keepFrames_; }

 private:
  DrawList list_;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  bool keepFrames_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // lets the phase handler outlive us safely
};

}  // namespace rt
