#include "kit/HStateAnimator.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

void HStateAnimator::OnActivate() {
  rt::Ref<HStateAnimator> self(this);
  stateValue
      .Subscribe([self](float) {
        if (self) self->Change();
      })
      .UntilDeactivated(*this);
}

void HStateAnimator::Change() {
  const float v = stateValue.Value();
  if (!(v >= 0)) return;  // negative or NaN
  const float whole = std::floor(v);
  if (!(whole + 1 < static_cast<float>(stateList.size()))) return;
  const auto i = static_cast<std::size_t>(whole);
  const float t = v - whole;
  const State& from = stateList[i];
  const State& to = stateList[i + 1];
  rt::Transform& transform = GetTransform();
  transform.SetLocalPosition(from.pos * (1 - t) + to.pos * t);
  transform.SetLocalEulerAngles(from.rot * (1 - t) + to.rot * t);
  transform.SetLocalScale(from.scale * (1 - t) + to.scale * t);
}

void HStateAnimator::TweenAnimator(float time, float start, float end, rt::Ease easy, bool isCurrentPos) {
  mainTween.Kill();
  const float from = isCurrentPos ? stateValue.Value() : start;
  rt::Ref<HStateAnimator> self(this);
  mainTween = rt::Tweens::FromTo(from, end, rt::GameSeconds{time},
                                 [self](float v) {
                                   if (self) self->stateValue.Set(v);
                                 })
                  .SetEase(easy)
                  .SetLink(*this);
}

namespace {

// Every animator named `name` (exact), inactive ones included, in the world's order, as handles:
// what a caller runs on one may change the scene.
std::vector<rt::Ref<HStateAnimator>> Named(const std::string& name) {
  std::vector<rt::Ref<HStateAnimator>> out;
  for (HStateAnimator* a : rt::World::Current().FindAll<HStateAnimator>(rt::World::Inactive::Include))
    if (a->nameObj == name) out.emplace_back(a);
  return out;
}

}  // namespace

void HStateAnimator::SetStateValue(const std::string& nameAnim, float valueAnim) {
  for (auto& ref : Named(nameAnim))
    if (ref && ref->Owner().ActiveInHierarchy()) ref->stateValue.Set(valueAnim);
}

void HStateAnimator::PlayAnima(const std::string& nameAnim, float time, float start, float end, rt::Ease easy,
                               bool isCurrentPos) {
  for (auto& ref : Named(nameAnim))
    if (ref && ref->Owner().ActiveInHierarchy()) ref->TweenAnimator(time, start, end, easy, isCurrentPos);
}

HStateAnimator* HStateAnimator::FindAnimator(const std::string& nameAnim) {
  for (HStateAnimator* a : rt::World::Current().FindAll<HStateAnimator>(rt::World::Inactive::Include))
    if (a->nameObj == nameAnim) return a;
  return nullptr;
}
