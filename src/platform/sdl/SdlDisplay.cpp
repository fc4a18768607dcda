#include "platform/sdl/SdlDisplay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"

namespace rt {

glm::ivec2 FitWindowTo(glm::ivec2 usable) {
  // A title bar and a frame take about this much of a desktop's height and width.
  constexpr int kFrameHeight = 64, kFrameWidth = 16;
  const glm::vec2 aspect = Canvas::kReferenceResolution;
  const glm::vec2 room{std::max(1, usable.x - kFrameWidth), std::max(1, usable.y - kFrameHeight)};
  const float scale = std::min(room.x / aspect.x, room.y / aspect.y);
  const glm::vec2 smallest = aspect / 4.0f;
  return glm::ivec2(glm::max(glm::round(aspect * scale), smallest));
}

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const DisplayOptions& options, std::string& error) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay());
  const bool headless = options.mode == DisplayOptions::Mode::Headless;
  if (headless) {
    // Must be set before SDL starts; the software renderer gives the same pixels on every machine.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL turns SIGINT and SIGTERM into a quit event, which only a window's event loop reads:
    // headless, the signals keep their default action, so Ctrl-C or a timeout ends the run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else {  // a headless display opened earlier in this process must not make this one headless
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The window's class (X11) and app id (Wayland): how a desktop matches the window to its entry.
    // SDL reads them from the environment; a class the user set there wins.
    if (!options.appId.empty()) {
      setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
      setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("cannot start video: {}", SDL_GetError());
    return nullptr;
  }
  display->videoStarted_ = true;  // from here on the display's end stops video again
  // When no window system answers, SDL falls back to a driver that draws nowhere: an invisible
  // window that would run until killed.
  if (const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      !headless && (driver == "offscreen" || driver == "dummy")) {
    error = fmt::format("no window system answers; SDL found only its {} driver", driver);
    return nullptr;
  }
  Uint32 flags = headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!headless && options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  glm::ivec2 size{options.width, options.height};
  if (!headless && (size.x <= 0 || size.y <= 0)) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
      usable = {0, 0, 540, 1024};
    size = FitWindowTo({usable.w, usable.h});
  }
  display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y, flags);
  if (!display->window_) {
    error = fmt::format("cannot open a {} x {} window: {}", size.x, size.y, SDL_GetError());
    return nullptr;  // the destructor stops video
  }
  if (!headless && !options.iconFile.empty()) {
    if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
      SDL_SetWindowIcon(display->window_, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Warning("display: no window icon ({}): {}", options.iconFile, IMG_GetError());
    }
  }
  Uint32 rendererFlags = headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (!headless && options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  display->sdl_ = SDL_CreateRenderer(display->window_, -1, rendererFlags);
  if (!display->sdl_ && !headless) {
    Log::Warning("display: no accelerated renderer ({}); using the software renderer", SDL_GetError());
    display->sdl_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!display->sdl_) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  display->renderer_ = std::make_unique<SdlRenderer>(display->sdl_);
  display->UpdateSize();
  return display;
}

SdlDisplay::~SdlDisplay() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlDisplay::PumpEvents(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleWindowEvent(e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
    SdlInput::Feed(e, [this](glm::vec2 p) { return WindowToScreen(p); });
    if (e.type == SDL_QUIT) world.Quit();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
  }
}

void SdlDisplay::UpdateSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  SetPixelSize(w, h);
}

void SdlDisplay::Draw() { renderer_->Draw(BuildFrame()); }

void SdlDisplay::RenderFrame() {
  Draw();
  if (KeepsFrames()) lastFrameRead_ = Read(lastFrame_);  // before the present, while it is defined
  SDL_RenderPresent(sdl_);
}

bool SdlDisplay::Read(std::vector<uint32_t>& pixels) {
  pixels.resize(static_cast<std::size_t>(PixelWidth()) * PixelHeight());
  const int pitch = PixelWidth() * static_cast<int>(sizeof(uint32_t));
  return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), pitch) == 0;
}

bool SdlDisplay::DrawAndRead(std::vector<uint32_t>& pixels) {
  Draw();
  return Read(pixels);
}

bool SdlDisplay::ReadLastFrame(std::vector<uint32_t>& pixels) {
  if (!KeepsFrames() || lastFrame_.empty()) return ReadPixels(pixels);
  if (!lastFrameRead_) {
    Log::Error("cannot read the drawing target: {}", SDL_GetError());
    return false;
  }
  pixels = lastFrame_;
  return true;
}

bool SdlDisplay::ReadPixels(std::vector<uint32_t>& pixels) {
  if (DrawAndRead(pixels)) return true;
  Log::Error("cannot read the drawing target: {}", SDL_GetError());
  return false;
}

bool SdlDisplay::SaveScreenshot(const std::string& file) {
  std::vector<uint32_t> pixels;
  if (!DrawAndRead(pixels)) {
    Log::Error("screenshot {}: cannot read the target: {}", file, SDL_GetError());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), PixelWidth(), PixelHeight(), 32,
                                                         PixelWidth() * 4, SDL_PIXELFORMAT_RGB888);
  if (!shot) {
    Log::Error("screenshot {}: {}", file, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) Log::Error("screenshot {}: cannot write the file: {}", file, IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlDisplay::HandleWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_SHOWN:
      UpdateSize();
      return true;
    default:
      return false;
  }
}

std::optional<glm::ivec2> SdlDisplay::WindowedSize() const {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
    return std::nullopt;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w <= 0 || h <= 0) return std::nullopt;
  return glm::ivec2(w, h);
}

bool SdlDisplay::IsFullscreen() const { return SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN; }

void SdlDisplay::ToggleFullscreen() {
  const bool full = IsFullscreen();
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("display: cannot {} full screen: {}", full ? "leave" : "enter", SDL_GetError());
  UpdateSize();
}

glm::vec2 SdlDisplay::WindowToScreen(glm::vec2 p) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const float sx = w > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(w) : 1;
  const float sy = h > 0 ? static_cast<float>(PixelHeight()) / static_cast<float>(h) : 1;
  return {p.x * sx, static_cast<float>(PixelHeight()) - p.y * sy};
}

}  // namespace rt
