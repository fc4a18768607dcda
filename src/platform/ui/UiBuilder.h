#pragma once
// Shortcuts for building UI trees in code (tests, tools, overlays made at run time).

#include <string>

#include <glm/glm.hpp>

namespace rt {

class Camera;
class Canvas;
class Scene;
class SceneObject;
class UiRect;

namespace UiBuilder {

// A root object with a UiRect and a Canvas at the reference size.
Canvas& CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
// A root object at (0, 0, -10) with a Camera showing the canvas.
Camera& CreateCamera(Scene& scene, std::string name = "Main Camera");
// A new last child of `parent` with a UiRect of that size, centred anchors and pivot, at the
// anchored position given.
UiRect& CreateRect(SceneObject& parent, std::string name, glm::vec2 size,
                   glm::vec2 anchoredPosition = {0, 0});
// A new last child stretched over the whole parent rectangle (anchors 0..1, no size delta).
UiRect& CreateStretched(SceneObject& parent, std::string name);

}  // namespace UiBuilder
}  // namespace rt
