/*
 * Builds UI objects in code by creating the scene object first, then adding its components and
 * setting their geometry. Children are attached to their parent before they are placed, because an
 * anchored position is measured against the parent's rectangle. Each function returns the
 * component it added, through which the caller reaches the object.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace rt {

Canvas& UiBuilder::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  SceneObject& root = scene.CreateRoot(std::move(name));
  root.AddComponent<UiRect>();
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.ApplyLayout();  // also for a template scene, where hooks do not run
  return canvas;
}

Camera& UiBuilder::CreateCamera(Scene& scene, std::string name) {
  SceneObject& root = scene.CreateRoot(std::move(name));
  root.GetTransform().SetLocalPosition({0, 0, -10});
  return root.AddComponent<Camera>();
}

UiRect& UiBuilder::CreateRect(SceneObject& parent, std::string name, glm::vec2 size,
                              glm::vec2 anchoredPosition) {
  SceneObject& child = parent.CreateChild(std::move(name));
  UiRect& rect = child.AddComponent<UiRect>();
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(anchoredPosition);
  return rect;
}

UiRect& UiBuilder::CreateStretched(SceneObject& parent, std::string name) {
  SceneObject& child = parent.CreateChild(std::move(name));
  UiRect& rect = child.AddComponent<UiRect>();
  rect.SetAnchors({0, 0}, {1, 1});
  // A new UiRect has a size delta of 100 x 100, which would make it 100 units larger than the
  // parent on both axes.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

}  // namespace rt
