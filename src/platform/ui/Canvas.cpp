/*
 * Pins a root object's rectangle to the reference size at the world origin, on creation and again
 * on activation. An object finds its canvas by climbing to its root, so a canvas lower in the tree
 * is passed over. The scale factor comes from the main camera, or from the viewport without one.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"

namespace rt {

Canvas* Canvas::Of(const SceneObject& object) {
  const SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  return root->GetComponent<Canvas>();
}

float Canvas::ScaleFactor() {
  // 50 pixels per world unit give 50 / 100 = 0.5, as does the fallback for a viewport 960 high:
  // 960 / 1920.
  if (const Camera* camera = Camera::Main()) return camera->PixelsPerWorldUnit() / kUnitsPerWorldUnit;
  return Screen::Viewport().height / kReferenceResolution.y;
}

UiRect* Canvas::Rect() const { return GetComponent<UiRect>(); }

void Canvas::ApplyLayout() {
  UiRect* rect = Rect();
  if (!rect || Owner().Parent()) return;
  Transform& t = GetTransform();
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation({1, 0, 0, 0});
  t.SetLocalScale(glm::vec3(1 / kUnitsPerWorldUnit));
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(kReferenceResolution);
}

void Canvas::OnCreate() {
  if (!Rect())
    Log::Error("Canvas \"{}\": no UiRect on its object; add one before the Canvas", Owner().Name());
  ApplyLayout();
}

void Canvas::OnActivate() { ApplyLayout(); }

}  // namespace rt
