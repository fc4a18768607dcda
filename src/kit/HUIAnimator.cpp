#include "kit/HUIAnimator.h"

#include <glm/gtx/norm.hpp>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

HUIAnimator::State::State(float time_, glm::vec2 pos_, glm::vec3 scale_, rt::Color color_, rt::Ease ease_,
                          bool active_, glm::vec3 posWorld_)
    : time(time_),
      pos(pos_),
      scale(scale_),
      color(color_),
      ease(ease_),
      active(active_),
      posWorld(posWorld_) {}

bool HUIAnimator::IsMarker(glm::vec4 value, glm::vec4 marker) {
  return glm::length2(value - marker) < kMarkerTolerance;
}

const HUIAnimator::State* HUIAnimator::Entry(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= stateList.size()) return nullptr;
  return &stateList[static_cast<std::size_t>(index)];
}

void HUIAnimator::Init() {
  if (!image) {
    image = GetComponent<rt::Image>();
    rectTrans = GetComponent<rt::UiRect>();
    state.SetAndForceNotify(0);
  }
  if (!isDefualt) {
    SetDefaultAnimation();
    isDefualt = true;
  }
  rt::Ref<HUIAnimator> self(this);
  state
      .Subscribe([self](int x) {
        if (self) self->Animation(x);
      })
      .UntilDeactivated(*this);
}

void HUIAnimator::ApplyDefaultAtOnce() {
  const State* first = Entry(0);
  if (!first) return;
  if (auto* rect = rectTrans.Get()) {
    rect->SetAnchoredPosition(first->pos);
    rect->GetTransform().SetLocalScale(first->scale);
  }
  if (auto* img = image.Get()) img->color = first->color;
}

void HUIAnimator::SetDefaultAnimation() {
  ApplyDefaultAtOnce();
  state.Set(0);
}

void HUIAnimator::Animation(int x) {
  if (const State* current = Entry(state.Value()); current && current->active) Owner().SetActive(true);

  // The superseded tweens would only ever stay paused: end them instead, so they do not pile up.
  posTween.Kill();
  scaleTween.Kill();
  colorTween.Kill();

  const State* target = Entry(x);
  if (!target) return;
  const rt::Ease ease = target->ease;
  const float time = target->time;

  bool startedPosition = false;
  if (auto* rect = rectTrans.Get()) {
    if (!IsMarker(glm::vec4(target->pos, 0, 0), glm::vec4(-1, -1, 0, 0))) {
      posTween = rt::Tweens::To(*rect, &rt::UiRect::AnchoredPosition, &rt::UiRect::SetAnchoredPosition,
                                target->pos, rt::GameSeconds{time})
                     .SetEase(ease);
      startedPosition = true;
    }
    if (!IsMarker(glm::vec4(target->scale, 0), glm::vec4(-1, -1, -1, 0)))
      scaleTween =
          rt::Tweens::Scale(rect->GetTransform(), target->scale, rt::GameSeconds{time}).SetEase(ease);
  }
  if (auto* img = image.Get(); img && !IsMarker(target->color.ToVec4(), glm::vec4(0))) {
    colorTween = rt::Tweens::To(
                     *img, [](rt::Image& i) { return i.color; },
                     [](rt::Image& i, rt::Color c) { i.color = c; }, target->color, rt::GameSeconds{time})
                     .SetEase(ease);
  }

  // Without a new position tween the hiding check has nothing to wait for: it never runs.
  if (startedPosition) {
    rt::Ref<HUIAnimator> self(this);
    posTween.OnComplete([self] {
      if (!self) return;
      const State* now = self->Entry(self->state.Value());
      if (now && !now->active) self->Owner().SetActive(false);
    });
  }
}

namespace {
std::vector<rt::Ref<HUIAnimator>> AllAnimators() {
  std::vector<rt::Ref<HUIAnimator>> out;
  for (HUIAnimator* a : rt::World::Current().FindAll<HUIAnimator>(rt::World::Inactive::Include))
    out.emplace_back(a);
  return out;
}
}  // namespace

void HUIAnimator::SetState(const std::string& nameAnimator, int stateAnimator) {
  // A snapshot of handles: activating one may run hooks that change the scene.
  for (auto& ref : AllAnimators()) {
    if (!ref || ref->nameAnimator != nameAnimator) continue;
    ref->Owner().SetActive(true);
    if (ref) ref->state.Set(stateAnimator);
  }
}

void HUIAnimator::SetDefault(const std::string& nameAnim) {
  for (auto& ref : AllAnimators()) {
    if (!ref || ref->nameAnimator != nameAnim || ref->stateList.empty()) continue;
    ref->ApplyDefaultAtOnce();
    ref->state.Set(0);
  }
}
