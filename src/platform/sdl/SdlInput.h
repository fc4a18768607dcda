#pragma once
// The SDL backend's half of input: SDL events in, Input injections out. The window's event pump
// (SdlDisplay::PumpEvents) and the tests feed the same function, so what the tests cover is what
// the window does.
//
// Mapped, through PlatformInput (the mapping every backend shares): the left mouse button and the
// mouse's motion (pointer 0); on a touch screen SDL turns the first finger into the same mouse
// events, which is the one pointer the app needs. Escape and the system Back key (SDLK_AC_BACK on
// Android) are Key::Back; key repeats are not new presses.

#include <functional>

#include <glm/glm.hpp>

union SDL_Event;

namespace rt::SdlInput {

// `windowToScreen` turns a window point (y down) into screen pixels (y up). Returns whether the
// event was one of the mapped ones.
bool Feed(const SDL_Event& event, const std::function<glm::vec2(glm::vec2)>& windowToScreen);

}  // namespace rt::SdlInput
