#pragma once
// Finds the UI element under a screen point, front to back: the exact reverse of the drawing order
// (canvases by sortingOrder, then scene order; inside a canvas, later siblings and children above
// their parents; on one object, later graphics above earlier ones).
//
// Points outside the camera's viewport (the letterbox bars, Screen.h) hit nothing.
// A graphic counts as hit when all of these hold:
//  - its object is active in the hierarchy, it is active itself, and raycastTarget is set;
//  - no UiGroup on its object or above it has blocksRaycasts off (such a group hides its whole
//    subtree from hit tests; the interactable flag and the alpha do not matter here);
//  - the point falls inside its UiRect (edges included);
//  - every HitFilter on its object accepts the point (a filter marked for destruction is no longer
//    asked, so a filter that gives up on itself stops filtering at once).
// The first graphic that counts ends the search: elements behind it are not considered, even when
// it has no handler (an image over a button swallows the taps).

#include <glm/glm.hpp>

namespace rt {

class Camera;
class Graphic;
class World;

namespace UiRaycaster {

// The front-most graphic hit at `screen` (pixels, origin lower-left) seen through `camera`, or
// nullptr. Without a camera nothing is drawn and nothing is hit. Hit filters may run app code; the
// result is valid for the current call only.
Graphic* Raycast(World& world, glm::vec2 screen, const Camera* camera);

}  // namespace UiRaycaster
}  // namespace rt
