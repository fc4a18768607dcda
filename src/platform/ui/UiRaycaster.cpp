#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"

namespace rt {
namespace {

bool BlocksRaycasts(const SceneObject& object) {
  for (auto& c : object.Components())
    if (auto* g = dynamic_cast<const UiGroup*>(c.get()); g && !g->blocksRaycasts) return false;
  return true;
}

// Every hit filter on the object accepts the point. Filters may add components or mark themselves
// for destruction (deferred to the end of the frame), so the list is walked by index.
bool PassesFilters(SceneObject& object, glm::vec2 screen, const Camera* camera) {
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (!c->IsActive() || c->IsDestroyPending()) continue;  // a filter that removed itself filters no more
    if (auto* filter = dynamic_cast<HitFilter*>(c))
      if (!filter->IsRaycastLocationValid(screen, camera)) return false;
  }
  return true;
}

bool Hits(const Graphic& g, glm::vec2 screen, const Camera* camera) {
  if (!g.raycastTarget || !g.IsActive()) return false;
  const UiRect* rect = g.Rect();
  return rect && rect->ContainsScreenPoint(screen, camera);
}

// Reverse pre-order: children last to first (each searched the same way), then the object's own
// graphics last to first. Children are walked by index, as hit filters may run app code.
Graphic* Search(SceneObject& object, glm::vec2 screen, const Camera* camera) {
  if (!object.ActiveSelf() || !BlocksRaycasts(object)) return nullptr;
  for (std::size_t i = object.Children().size(); i-- > 0;) {
    if (i >= object.Children().size()) continue;
    if (Graphic* hit = Search(*object.Children()[i], screen, camera)) return hit;
  }
  for (std::size_t i = object.Components().size(); i-- > 0;) {
    if (i >= object.Components().size()) continue;
    auto* g = dynamic_cast<Graphic*>(object.Components()[i].get());
    if (g && Hits(*g, screen, camera) && PassesFilters(object, screen, camera)) return g;
  }
  return nullptr;
}

}  // namespace

Graphic* UiRaycaster::Raycast(World& world, glm::vec2 screen, const Camera* camera) {
  if (!camera) return nullptr;
  // Nothing is drawn outside the camera's viewport (the letterbox bars), so nothing is hit there,
  // not even an element that reaches past the canvas's edge.
  if (!camera->PixelRect().Contains(screen)) return nullptr;
  // Canvases draw from root objects only: the live scenes' roots, in scene order.
  std::vector<Ref<Canvas>> canvases;
  auto collect = [&](const Scene& scene) {
    for (auto& root : scene.Roots())
      if (Canvas* c = root->GetComponent<Canvas>(); c && root->ActiveSelf()) canvases.emplace_back(c);
  };
  for (const Scene* scene : world.LoadedScenes()) collect(*scene);
  collect(world.PersistentScene());
  std::stable_sort(canvases.begin(), canvases.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (std::size_t i = canvases.size(); i-- > 0;) {
    Canvas* canvas = canvases[i].Get();
    if (!canvas || !canvas->Owner().ActiveInHierarchy()) continue;
    if (Graphic* hit = Search(canvas->Owner(), screen, camera)) return hit;
  }
  return nullptr;
}

}  // namespace rt
