#include "platform/ui/Input.h"

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiRect.h"

namespace rt {
namespace {

enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct Queued {
  Kind kind;
  glm::vec2 position{0, 0};
  int pointerId = 0;
  Key key = Key::Back;
  bool shielded = false;  // a press injected while the shield was up
};

// One pointer's gesture, from its press to its release.
struct Pointer {
  glm::vec2 position{0, 0};
  glm::vec2 pressPosition{0, 0};
  Ref<SceneObject> pressObject;  // gets the release
  Ref<SceneObject> clickObject;
  Ref<SceneObject> dragObject;
  bool dragging = false;
};

struct KeyState {
  bool held = false, down = false, up = false;
};

constexpr std::size_t kKeyCount = 1;

struct State {
  std::vector<Queued> queue;
  std::map<int, Pointer> pointers;  // pointers that are down
  std::array<KeyState, kKeyCount> keys;
  std::function<bool(Key)> keyTaker;
  std::function<bool()> shieldUp;
};

State state_;
StaticReset reset_([] { state_ = State{}; });

KeyState& KeyOf(Key key) { return state_.keys[static_cast<std::size_t>(key)]; }

// The first object from `from` upwards with an active component implementing one of `I...`.
template <class... I>
SceneObject* FindUpwards(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->IsActive() && ((dynamic_cast<I*>(c.get()) != nullptr) || ...)) return o;
  return nullptr;
}

// Calls `call` on every active component of `target` implementing I, in component order. The
// receivers are taken first: a handler may add components or deactivate others.
template <class I, class F>
void Deliver(const Ref<SceneObject>& target, F&& call) {
  SceneObject* o = target.Get();
  if (!o) return;
  std::vector<Ref<Component>> receivers;
  for (auto& c : o->Components())
    if (dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.Get();
    if (c && c->IsActive()) call(*dynamic_cast<I*>(c));
  }
}

bool UsesDragThreshold(const SceneObject& object) {
  for (auto& c : object.Components())
    if (auto* d = dynamic_cast<const DragHandler*>(c.get()); d && c->IsActive() && !d->UsesDragThreshold())
      return false;
  return true;
}

struct Hit {
  Ref<Camera> camera;
  SceneObject* object = nullptr;  // valid for the current call only
};

// The main camera, looked up once per batch of events (the lookup walks the scenes) and again only
// when a handler has switched it off.
Ref<Camera> batchCamera_;

Camera* CurrentCamera() {
  Camera* c = batchCamera_.Get();
  if (!c || !c->IsActive()) batchCamera_ = c = Camera::Main();
  return c;
}

Hit HitAt(glm::vec2 screen) {
  Hit h;
  World* world = World::CurrentOrNull();
  Camera* camera = CurrentCamera();
  h.camera = camera;
  if (!world || !camera) return h;
  if (Graphic* g = UiRaycaster::Raycast(*world, screen, camera)) h.object = &g->Owner();
  return h;
}

float ThresholdPixels() {
  const Camera* camera = CurrentCamera();
  return camera ? Input::kDragThreshold * camera->PixelsPerWorldUnit() / Canvas::kUnitsPerWorldUnit
                : Input::DragThresholdPixels();
}

PointerEvent MakeEvent(int id, const Pointer& p, glm::vec2 delta, const Hit& hit) {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.camera = hit.camera;
  e.hit = hit.object;
  e.dragging = p.dragging;
  return e;
}

void HandleUp(glm::vec2 screen, int id);

void HandleDown(glm::vec2 screen, int id, bool shielded) {
  if (auto it = state_.pointers.find(id); it != state_.pointers.end()) HandleUp(it->second.position, id);
  Pointer p;
  p.position = p.pressPosition = screen;
  // A press aimed at what was in front of the app when it began, and gone since: the whole
  // gesture goes nowhere (a pointer with no objects gets nothing until its release).
  if (shielded && !(state_.shieldUp && state_.shieldUp())) {
    state_.pointers[id] = std::move(p);
    return;
  }
  const Hit hit = HitAt(screen);
  p.pressObject = FindUpwards<PointerDownHandler, PointerUpHandler>(hit.object);
  p.clickObject = FindUpwards<PointerClickHandler>(hit.object);
  p.dragObject = FindUpwards<BeginDragHandler, DragHandler, EndDragHandler>(hit.object);
  const PointerEvent e = MakeEvent(id, p, {0, 0}, hit);
  const Ref<SceneObject> pressed = p.pressObject;
  state_.pointers[id] = std::move(p);
  Deliver<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void HandleMove(glm::vec2 screen, int id) {
  auto it = state_.pointers.find(id);
  if (it == state_.pointers.end()) return;
  Pointer& p = it->second;
  const glm::vec2 delta = screen - p.position;
  if (delta == glm::vec2(0, 0)) return;
  p.position = screen;
  const Hit hit = HitAt(screen);

  Ref<SceneObject> takenOver;  // a press that the beginning drag takes over
  bool began = false;
  if (!p.dragging && p.dragObject) {
    const float threshold = ThresholdPixels();
    const glm::vec2 moved = screen - p.pressPosition;
    if (!UsesDragThreshold(*p.dragObject) || glm::dot(moved, moved) >= threshold * threshold) {
      p.dragging = began = true;
      if (p.pressObject && !(p.pressObject == p.dragObject))
        takenOver = std::exchange(p.pressObject, nullptr);
    }
  }
  if (!p.dragging) return;
  const PointerEvent e = MakeEvent(id, p, delta, hit);
  const Ref<SceneObject> dragged = p.dragObject;
  if (began) {
    Deliver<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    Deliver<PointerUpHandler>(takenOver, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  }
  Deliver<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(e); });
}

void HandleUp(glm::vec2 screen, int id) {
  auto it = state_.pointers.find(id);
  if (it == state_.pointers.end()) return;
  if (it->second.position != screen) {
    HandleMove(screen, id);
    it = state_.pointers.find(id);
    if (it == state_.pointers.end()) return;
  }
  // The gesture ends before anything is delivered: handlers see the pointer as up.
  const Pointer p = std::move(it->second);
  state_.pointers.erase(it);
  const Hit hit = HitAt(screen);
  const PointerEvent e = MakeEvent(id, p, {0, 0}, hit);
  Deliver<PointerUpHandler>(p.pressObject, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  if (!p.dragging && p.clickObject && FindUpwards<PointerClickHandler>(hit.object) == p.clickObject.Get())
    Deliver<PointerClickHandler>(p.clickObject, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (p.dragging) Deliver<EndDragHandler>(p.dragObject, [&](EndDragHandler& h) { h.OnEndDrag(e); });
}

void Enqueue(Queued event) { state_.queue.push_back(event); }

}  // namespace

float Input::DragThresholdPixels() { return kDragThreshold * Canvas::ScaleFactor(); }

void Input::Install(World& world) {
  world.SetPhaseHandler(FramePhase::Input, [] { ProcessQueued(); });
}

void Input::ProcessQueued() {
  for (KeyState& k : state_.keys) k.down = k.up = false;
  std::vector<Queued> batch;
  batch.swap(state_.queue);
  if (batch.empty()) return;
  batchCamera_ = Camera::Main();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Queued& q = batch[i];
    switch (q.kind) {
      case Kind::PointerDown:
        HandleDown(q.position, q.pointerId, q.shielded);
        break;
      case Kind::PointerMove:
        // A frame samples a pointer once: a move that the same pointer's next move or release
        // supersedes is dropped (the release moves there first).
        if (i + 1 < batch.size() && batch[i + 1].pointerId == q.pointerId &&
            (batch[i + 1].kind == Kind::PointerMove || batch[i + 1].kind == Kind::PointerUp))
          break;
        HandleMove(q.position, q.pointerId);
        break;
      case Kind::PointerUp:
        HandleUp(q.position, q.pointerId);
        break;
      case Kind::KeyDown: {
        KeyState& k = KeyOf(q.key);
        if (k.held) break;
        // A copy: the taker may replace itself.
        if (const std::function<bool(Key)> taker = state_.keyTaker; taker && taker(q.key)) break;
        k.held = k.down = true;
        break;
      }
      case Kind::KeyUp: {
        KeyState& k = KeyOf(q.key);
        if (k.held) {
          k.held = false;
          k.up = true;
        }
        break;
      }
    }
  }
  batchCamera_ = nullptr;
  // Anything the handlers injected is in the fresh queue, for the next frame.
}

void Input::PointerDown(glm::vec2 screen, int pointerId) {
  const bool shielded = state_.shieldUp && state_.shieldUp();
  Enqueue({Kind::PointerDown, screen, pointerId, Key::Back, shielded});
}
void Input::PointerMove(glm::vec2 screen, int pointerId) { Enqueue({Kind::PointerMove, screen, pointerId}); }
void Input::PointerUp(glm::vec2 screen, int pointerId) { Enqueue({Kind::PointerUp, screen, pointerId}); }
void Input::KeyDown(Key key) { Enqueue({Kind::KeyDown, {0, 0}, 0, key}); }
void Input::KeyUp(Key key) { Enqueue({Kind::KeyUp, {0, 0}, 0, key}); }

std::optional<glm::vec2> Input::ScreenPointOf(const SceneObject& object) {
  const UiRect* rect = object.GetComponent<UiRect>();
  const Camera* camera = Camera::Main();
  if (!rect || !camera) return std::nullopt;
  const glm::vec3 world = object.GetTransform().TransformPoint(glm::vec3(rect->Rect().Center(), 0));
  return glm::vec2(camera->WorldToScreenPoint(world));
}

void Input::SetKeyTaker(std::function<bool(Key)> taker) { state_.keyTaker = std::move(taker); }
void Input::SetPointerShield(std::function<bool()> up) { state_.shieldUp = std::move(up); }

bool Input::GetKeyDown(Key key) { return KeyOf(key).down; }
bool Input::GetKeyUp(Key key) { return KeyOf(key).up; }
bool Input::GetKey(Key key) { return KeyOf(key).held; }
bool Input::IsPointerDown(int pointerId) { return state_.pointers.count(pointerId) > 0; }

}  // namespace rt
