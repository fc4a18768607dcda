#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SdlInput.h"

namespace rt {

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string& error) {
  std::unique_ptr<Display> display(new Display());
  display->headless_ = options.mode == DisplayOptions::Mode::Headless;
  if (display->headless_) {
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
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("cannot start video: {}", SDL_GetError());
    return nullptr;
  }
  // When no window system answers, SDL falls back to a driver that draws nowhere: an invisible
  // window that would run until killed.
  if (const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      !display->headless_ && (driver == "offscreen" || driver == "dummy")) {
    error = fmt::format("no window system answers; SDL found only its {} driver", driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const Uint32 flags =
      display->headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
  if (!display->window_) {
    error = fmt::format("cannot open a {} x {} window: {}", options.width, options.height, SDL_GetError());
    return nullptr;  // the destructor stops video
  }
  Uint32 rendererFlags = display->headless_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (!display->headless_ && options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  display->sdl_ = SDL_CreateRenderer(display->window_, -1, rendererFlags);
  if (!display->sdl_ && !display->headless_) {
    Log::Warning("display: no accelerated renderer ({}); using the software renderer", SDL_GetError());
    display->sdl_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!display->sdl_) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  display->renderer_ = std::make_unique<Renderer>(display->sdl_);
  display->UpdateSize();
  return display;
}

Display::~Display() {
  *alive_ = false;
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::PumpEvents(World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEvent(e);
    SdlInput::Feed(e, [this](glm::vec2 p) { return WindowToScreen(p); });
    if (e.type == SDL_QUIT) world.Quit();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
  }
}

void Display::AllowScreenSaver(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void Display::QuitPlatform() { SDL_Quit(); }

void Display::UpdateSize() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
  pixelWidth_ = std::max(w, 1);
  pixelHeight_ = std::max(h, 1);
  Screen::SetSize(pixelWidth_, pixelHeight_);
}

void Display::Attach(World& world) {
  std::weak_ptr<bool> alive = alive_;
  world.SetPhaseHandler(FramePhase::Render, [this, alive] {
    if (auto a = alive.lock(); a && *a) RenderFrame();
  });
}

void Display::Draw() {
  if (World* world = World::CurrentOrNull())
    BuildDrawList(*world, list_);
  else
    list_.Clear();
  renderer_->Draw(list_);
}

void Display::RenderFrame() {
  Draw();
  SDL_RenderPresent(sdl_);
}

bool Display::DrawAndRead(std::vector<uint32_t>& pixels) {
  Draw();
  pixels.resize(static_cast<std::size_t>(pixelWidth_) * pixelHeight_);
  const int pitch = pixelWidth_ * static_cast<int>(sizeof(uint32_t));
  return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), pitch) == 0;
}

bool Display::ReadPixels(std::vector<uint32_t>& pixels) {
  if (DrawAndRead(pixels)) return true;
  Log::Error("cannot read the drawing target: {}", SDL_GetError());
  return false;
}

bool Display::SaveScreenshot(const std::string& file) {
  std::vector<uint32_t> pixels;
  if (!DrawAndRead(pixels)) {
    Log::Error("screenshot {}: cannot read the target: {}", file, SDL_GetError());
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), pixelWidth_, pixelHeight_, 32,
                                                         pixelWidth_ * 4, SDL_PIXELFORMAT_RGB888);
  if (!shot) {
    Log::Error("screenshot {}: {}", file, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(shot, file.c_str()) == 0;
  if (!ok) Log::Error("screenshot {}: cannot write the file: {}", file, IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

bool Display::HandleEvent(const SDL_Event& event) {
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

glm::vec2 Display::WindowToScreen(glm::vec2 p) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  const float sx = w > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(w) : 1;
  const float sy = h > 0 ? static_cast<float>(pixelHeight_) / static_cast<float>(h) : 1;
  return {p.x * sx, static_cast<float>(pixelHeight_) - p.y * sy};
}

}  // namespace rt
