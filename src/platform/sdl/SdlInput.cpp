#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/ui/Input.h"

namespace rt {

namespace {
bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }
}  // namespace

bool SdlInput::Feed(const SDL_Event& event, const std::function<glm::vec2(glm::vec2)>& windowToScreen) {
  auto at = [&](int x, int y) { return windowToScreen({static_cast<float>(x), static_cast<float>(y)}); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      Input::PointerDown(at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      Input::PointerUp(at(event.button.x, event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (!(event.motion.state & SDL_BUTTON_LMASK)) return false;  // no hover
      Input::PointerMove(at(event.motion.x, event.motion.y));
      return true;
    case SDL_KEYDOWN:
      if (!IsBackKey(event.key.keysym.sym)) return false;
      if (!event.key.repeat) Input::KeyDown(Key::Back);
      return true;
    case SDL_KEYUP:
      if (!IsBackKey(event.key.keysym.sym)) return false;
      Input::KeyUp(Key::Back);
      return true;
    default:
      return false;
  }
}

}  // namespace rt
