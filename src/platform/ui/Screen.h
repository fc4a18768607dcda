#pragma once
// The size of the drawing target in pixels, as the display last reported it, and the letterboxed
// viewport the canvas is shown in.
//
// Screen coordinates throughout the UI are target pixels with the origin at the lower-left corner
// and y up (SDL's window coordinates run down from the top; SdlDisplay::WindowToScreen converts).
// Process-wide: the display sets it; tests without a display see the reference size 1080 x 1920.

#include <glm/glm.hpp>

#include "platform/ui/Geometry.h"

namespace rt {

namespace Screen {

int Width();
int Height();
void SetSize(int width, int height);  // by the display on creation and resize; at least 1 x 1

// The largest rectangle of the canvas's portrait aspect (1080:1920) centred on the screen; the
// rest are black bars. In screen pixels.
RectF Viewport();
// The same for an arbitrary screen size.
RectF LetterboxViewport(int width, int height);

// Canvas points as a 1080 x 1920 screenshot shows them (origin top-left, y down) to screen pixels
// of the viewport, and back.
glm::vec2 CanvasToScreen(glm::vec2 canvasPoint);
glm::vec2 ScreenToCanvas(glm::vec2 screenPoint);

}  // namespace Screen
}  // namespace rt
