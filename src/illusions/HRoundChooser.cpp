/*
 * Keeps the content's local x as the single source of truth for the carousel. Drags and tweens
 * only write that x; a watch notices the change and calls Layout, which derives the centred
 * element, the card positions and their look from it. A release starts Fling, whose completion
 * starts Snap, and a press or CenterOn kills whichever is running. Set-up happens only if the
 * check at creation passed; otherwise the element list stays empty and Layout returns early.
 */
#include "illusions/HRoundChooser.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/rx/Rx.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "util/HExt.h"
#include "util/HLab.h"
#include "util/Inst.h"

rt::Ref<HRoundChooser> HRoundChooser::inst;
const rt::StaticReset HRoundChooser::reset_([] { inst = nullptr; });

namespace {

// Rounds halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Rounds down for negative a as well, where plain division would round towards zero; n must be
// positive. FloorDiv(-1, 5) is -((1 + 4) / 5) = -1, so slot -1 becomes element -1 + 5 = 4 and not
// an index below 0.
int FloorDiv(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }

}  // namespace

HRoundChooser* HRoundChooser::Inst() { return inst::FirstFound(inst); }

float HRoundChooser::ViewWidth() const {
  const rt::UiRect* view = mainViewRect.Get();
  return view ? view->Size().x : 0.0f;
}

float HRoundChooser::SlotWidth() const { return ViewWidth() * wk; }

bool HRoundChooser::CheckAuthoring() const {
  const std::string& name = Owner().Name();
  auto refuse = [&](const char* field, const std::string& why) {
    rt::Log::Error("HRoundChooser on \"{}\": field \"{}\" {}; the carousel is off", name, field, why);
    return false;
  };
  const rt::SceneObject* content = contentTrans.Get();
  if (!content) return refuse("contentTrans", "is not set");
  if (!mainViewRect) return refuse("mainViewRect", "is not set");
  if (!img) return refuse("img", "is not set");
  const int n = content->GetTransform().ChildCount();
  if (n == 0) return refuse("contentTrans", fmt::format("(\"{}\") has no children to show", content->Name()));
  for (int i = 0; i < n; ++i) {
    const rt::SceneObject& child = content->GetTransform().Child(i).Owner();
    if (!child.GetComponent<rt::UiRect>())
      return refuse("contentTrans", fmt::format("has the child \"{}\" without a UiRect", child.Name()));
  }
  // Layout wraps a neighbour's index only once. With offset at most n, the forward index stays
  // below 2n and the backward one at or above -n, so one wrap is enough to land in 0..n-1.
  if (offset > n) return refuse("offset", fmt::format("is {} but the content has {} element(s)", offset, n));
  return true;
}

void HRoundChooser::OnCreate() { ready_ = CheckAuthoring(); }

void HRoundChooser::OnFirstFrame() {
  if (!ready_) return;
  mainCamera = rt::Camera::Main();
  dragTrans = contentTrans;
  rt::Transform& content = contentTrans->GetTransform();
  const rt::UiRect& view = *mainViewRect;
  const float w = SlotWidth();

  elements.clear();
  for (int i = 0; i < content.ChildCount(); ++i) {
    rt::SceneObject& child = content.Child(i).Owner();
    rt::UiRect& rect = *child.GetComponent<rt::UiRect>();
    rt::UiGroup& group = child.AddComponent<rt::UiGroup>();
    elements.emplace_back(rt::Ref<rt::UiGroup>(group), rt::Ref<rt::UiRect>(rect));
    rect.SetAnchoredPosition({static_cast<float>(i) * w, 0});
    rect.SetSize(view.Size());
  }

  // The watch also makes the first pass, at once.
  rt::Ref<rt::SceneObject> watched = contentTrans;
  rt::Ref<HRoundChooser> self(this);
  // If the content is gone the last position is returned again, so no change is reported.
  rt::Rx::EveryValueChanged([watched, last = glm::vec3(0)]() mutable {
    if (const rt::SceneObject* c = watched.Get()) last = c->GetTransform().LocalPosition();
    return last;
  })
      .Subscribe([self](const glm::vec3& p) {
        if (self) self->Layout(-p.x);
      })
      .AddTo(*this);

  rt::Image& area = *img;
  rt::PointerEvents::Down(area)
      .Subscribe([self](const rt::PointerEvent& e) {
        if (self) self->Press(e.position);
      })
      .AddTo(*this);
  rt::PointerEvents::BeginDrag(area)
      .Subscribe([self](const rt::PointerEvent& e) {
        // The press went to a card's button: the drag takes it over from where the pointer went down.
        if (self && !self->isDown.Value()) self->Press(e.pressPosition);
      })
      .AddTo(*this);
  rt::PointerEvents::Drag(area)
      .Subscribe([self](const rt::PointerEvent& e) {
        if (self) self->Drag(e.position);
      })
      .AddTo(*this);
  // One gesture can deliver both an up and an end of drag. The first to arrive clears isDown, so
  // the second does not start another fling.
  rt::PointerEvents::Up(area)
      .Subscribe([self](const rt::PointerEvent& e) {
        if (self && self->isDown.Value()) self->Release(e.position);
      })
      .AddTo(*this);
  rt::PointerEvents::EndDrag(area)
      .Subscribe([self](const rt::PointerEvent& e) {
        if (self && self->isDown.Value()) self->Release(e.position);
      })
      .AddTo(*this);
}

void HRoundChooser::Layout(float c) {
  const int n = static_cast<int>(elements.size());
  const float w = SlotWidth();
  const float width = ViewWidth();
  const rt::SceneObject* content = contentTrans.Get();
  if (n == 0 || w == 0 || !content) return;

  // The slot comes from the content's own x, while c serves only for the distances below. With W =
  // 600, n = 5 and x = 600, the scroll is -1, the lap -1 and the element 4, which is placed at 600
  // x (-5 + 4) = -600.
  const float x = content->GetTransform().LocalPosition().x;
  currentScroll = -x / w;
  scrollInt = RoundHalfEven(currentScroll);
  stackInt = FloorDiv(scrollInt, n);
  scrollRangeInt = scrollInt - stackInt * n;

  auto place = [&](int index, int lap) {
    if (rt::UiRect* rect = elements[static_cast<std::size_t>(index)].rect.Get())
      rect->SetAnchoredPosition({w * static_cast<float>(lap * n + index), 0});
  };
  for (int k = 0; k <= offset; ++k) {
    int f = scrollRangeInt + k, fLap = stackInt;
    // Passing the last element moves on to the next lap: with n = 5 and element 4 of lap 0
    // centred, k = 1 gives index 5, so element 0 is placed in slot 5.
    if (f >= n) f -= n, ++fLap;
    place(f, fLap);
    int b = scrollRangeInt - k, bLap = stackInt;
    if (b < 0) b += n, --bLap;
    place(b, bLap);
  }

  std::vector<rt::Transform*> transforms;
  transforms.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Element& e = elements[i];
    rt::UiRect* rect = e.rect.Get();
    if (!rect) continue;
    rt::Transform& t = rect->GetTransform();
    transforms.push_back(&t);
    const float d = std::abs(t.LocalPosition().x - c);
    // With a view 1000 wide, a card 600 from the centre gets 1 - 600 / 2000 = 0.7, hence scale 0.7
    // and alpha 0.49.
    const float near = std::clamp(1 - d / (2 * width), 0.0f, 1.0f);
    const bool far = d > 1.5f * width;
    if (rt::UiGroup* group = e.canvasGroup.Get()) {
      group->SetAlpha(far ? kFarAlpha : near * near);
      // Only the centred card takes taps: the play screen shows the centred illusion.
      group->interactable = static_cast<int>(i) == scrollRangeInt;
    }
    t.SetLocalScale(glm::vec3(far ? kFarScale : near));
  }

  // Drawing a card on top changes the order of the content's children, so after set-up an
  // element's index must come from `elements`, not from its child position.
  if (const rt::UiRect* view = mainViewRect.Get())
    if (rt::Transform* nearest = HLab::NearestTransformToPoint(transforms, view->GetTransform().Position(),
                                                               kNearestMaxDistance, true))
      nearest->SetAsLastSibling();
}

// Uses the space of the content's parent because the content's local position is measured there;
// in the content's own space the pointer would shift whenever the content moved. Without a camera
// or content the result is zero, which Drag takes as no press.
glm::vec3 HRoundChooser::PointerPosition(glm::vec2 screen) const {
  const rt::Camera* camera = mainCamera.Get();
  const rt::SceneObject* content = contentTrans.Get();
  if (!camera || !content) return glm::vec3(0);
  const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, 0));
  const rt::Transform* parent = content->GetTransform().Parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

void HRoundChooser::CenterOn(int index) {
  const int n = static_cast<int>(elements.size());
  const float w = SlotWidth();
  rt::SceneObject* content = contentTrans.Get();
  if (index < 0 || index >= n || w == 0 || !content) {
    rt::Log::Error("HRoundChooser on \"{}\": cannot centre element {} of a ring of {} (set up: {})",
                   Owner().Name(), index, n, w != 0 && content);
    return;
  }
  rt::Tweens::Kill(kTweenId);
  // The slot showing `index` nearest to the centred one, so a wrap moves one slot, not a lap.
  int step = index - scrollRangeInt;
  // Takes the shorter way round. With n = 5, going from element 4 to 0 gives step -4, which
  // becomes 1. With an even n, an element exactly opposite is reached forwards.
  if (step > n / 2) step -= n;
  if (step < -(n - 1) / 2) step += n;
  const int slot = scrollInt + step;
  rt::Transform& t = content->GetTransform();
  const glm::vec3 p = t.LocalPosition();
  t.SetLocalPosition({-static_cast<float>(slot) * w, p.y, p.z});
  // Laying out here makes scrollRangeInt correct on return, without waiting for the watch.
  Layout(static_cast<float>(slot) * w);
}

void HRoundChooser::Press(glm::vec2 screen) {
  rt::Tweens::Kill(kTweenId);
  pointDownV3 = PointerPosition(screen);
  if (const rt::SceneObject* content = contentTrans.Get())
    transDownPosition = content->GetTransform().LocalPosition();
  isDown.Set(true);
  isUp.Set(false);
}

void HRoundChooser::Drag(glm::vec2 screen) {
  pointOldDragV3 = pointDragV3;
  timeOldDrag = timeCurDrag;
  pointDragV3 = PointerPosition(screen);
  deltaDragV3 = pointDragV3 - pointOldDragV3;
  timeCurDrag = static_cast<float>(rt::Time::GameTime());
  timeDeltaDrag = timeCurDrag - timeOldDrag;
  rt::SceneObject* content = dragTrans.Get();
  // The samples above are taken even without a press; only the movement is skipped.
  if (!content || HExt::NearlyEqual(pointDownV3, glm::vec3(0))) return;
  rt::Transform& t = content->GetTransform();
  // Measured from the press and not from the last step, so errors do not add up: content at -600,
  // pressed at 100 and dragged to 40, goes to -660.
  t.SetLocalPosition({pointDragV3.x + transDownPosition.x - pointDownV3.x, t.LocalPosition().y, 0});
}

void HRoundChooser::Release(glm::vec2 screen) {
  pointUpV3 = PointerPosition(screen);
  isDown.Set(false);
  isUp.Set(true);
  // Fling reads deltaDragV3, so it must run before the reset below. That reset makes a later press
  // and release without a drag fling by 0 and then just snap.
  Fling();
  pointDownV3 = glm::vec3(0);
  deltaDragV3 = glm::vec3(0);
}

void HRoundChooser::Fling() {
  rt::SceneObject* content = contentTrans.Get();
  if (!content) return;
  // The lower bound tames very short steps: -30 units in 0.02 s counts as 0.05 s, giving a
  // distance of -600 and a duration of 1.2 s.
  const float dt = std::clamp(timeDeltaDrag, 0.05f, 5.0f);
  const float distance = deltaDragV3.x / dt;
  const float duration = std::clamp(std::abs(distance) * 0.002f, 0.1f, 4.0f);
  rt::Ref<HRoundChooser> self(this);
  rt::Tweens::LocalMoveX(content->GetTransform(), distance, rt::GameSeconds{duration})
      .SetRelative()
      .SetId(kTweenId)
      .OnComplete([self] {
        if (self) self->Snap();
      });
}

void HRoundChooser::Snap() {
  rt::SceneObject* content = contentTrans.Get();
  const float width = ViewWidth();
  if (!content || width == 0) return;
  const float w = SlotWidth();
  const float s = static_cast<float>(scrollInt);
  const float x = content->GetTransform().LocalPosition().x;
  // x + s W is the distance left to the slot. With width 1000, W = 600, slot 2 and x = -1300 it is
  // -100, so the snap takes 0.2 s.
  const float duration = 2 * std::abs(x + s * w) / width;
  rt::Tweens::LocalMoveX(content->GetTransform(), -s * w, rt::GameSeconds{duration})
      .SetEase(rt::Ease::InSine)
      .SetId(kTweenId);
}
