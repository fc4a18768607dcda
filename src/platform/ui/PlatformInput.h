#pragma once
// The one mapping from a platform's raw input to Input's pointer and Back key, shared by every
// platform backend (the SDL window's event pump, the browser's mouse, touch and history events),
// so each backend only translates its events' shape and all of them behave alike.
//
// Pointers: the app expects one pointer, as a phone's single touch. Each platform source (the
// mouse, each finger) has the platform's own id; the first one that goes down while none is down
// becomes Input's pointer 0 until it goes up. Presses, moves and releases of the others are
// ignored meanwhile, so a second finger neither moves nor releases the first one's press. A
// cancelled source (the browser took the touch for a gesture of its own) is released where it last
// was. Moves of a source that is not down are hover, which the app has none of.
//
// The Back key: a press that is a key repeat is not a new press.
//
// Main thread only; the state is process-wide and reset with the process statics.

#include <glm/glm.hpp>

namespace rt::PlatformInput {

// Positions are screen pixels, origin lower-left, y up (Screen.h). Each returns whether the event
// reached Input (false: another source holds the pointer, or a move of a source not down).
bool PointerDown(int source, glm::vec2 screen);
bool PointerMove(int source, glm::vec2 screen);
bool PointerUp(int source, glm::vec2 screen);
bool PointerCancel(int source);

void BackDown(bool repeat);
void BackUp();

}  // namespace rt::PlatformInput
