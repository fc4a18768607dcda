/*
 * Combines the settings of nested groups by walking from an object up through its parents to the
 * root. One helper does the walk and the three queries differ only in what they gather. Nothing is
 * cached, so a changed group counts at the next query.
 */
#include "platform/ui/UiGroup.h"

#include <algorithm>
#include <cmath>

namespace rt {

void UiGroup::SetAlpha(float alpha) {
  // std::clamp returns NaN unchanged, and it would then spoil every product below this group.
  if (std::isnan(alpha)) return;
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Calls f on every group of `object` and its ancestors; stops when f returns false.
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (auto* g = dynamic_cast<const UiGroup*>(c.get()))
        if (!f(*g)) return;
}
}  // namespace

float UiGroup::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const UiGroup& g) {
    alpha *= g.alpha_;
    return true;
  });
  return alpha;
}

bool UiGroup::EffectiveInteractable(const SceneObject& object) {
  bool all = true;
  // The assignment is also the return value, so the first false ends the walk.
  ForEachGroup(object, [&](const UiGroup& g) { return all = g.interactable; });
  return all;
}

bool UiGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
  bool all = true;
  ForEachGroup(object, [&](const UiGroup& g) { return all = g.blocksRaycasts; });
  return all;
}

}  // namespace rt
