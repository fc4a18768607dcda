#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/ui/PlatformInput.h"

namespace rt {

namespace {
bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
constexpr int kMouse = 0;  // SDL turns a touch screen's first finger into the mouse
}  // namespace

bool SdlInput::Feed(const SDL_Event& event, const std::function<glm::vec2(glm::vec2)>& windowToScreen) {
  auto at = [&](int x, int y) { return windowToScreen({static_cast<float>(x), static_cast<float>(y)}); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      PlatformInput::PointerDown(kMouse, at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      PlatformInput::PointerUp(kMouse, at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (!(event.motion.state & SDL_BUTTON_LMASK)) return false;  // no hover
      PlatformInput::PointerMove(kMouse, at(event.motion.x, event.motion.y));
      return true;
    case SDL_KEYDOWN:
      if (!IsBackKey(event.key.keysym.sym)) return false;
      PlatformInput::BackDown(event.key.repeat != 0);
      return true;
    case SDL_KEYUP:
      if (!IsBackKey(event.key.keysym.sym)) return false;
      PlatformInput::BackUp();
      return true;
    default:
      return false;
  }
}

}  // namespace rt
