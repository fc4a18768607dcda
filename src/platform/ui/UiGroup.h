#pragma once
// A UI group: an alpha and two flags applied to a whole subtree.
//
// Nested groups (on the object itself and on its ancestors) multiply their alphas and AND their
// flags; the effective values below are what the renderer draws with and what the pointer layer
// must honour (an element under a non-interactable group takes no input; one under a group that
// does not block raycasts is invisible to hit tests, and so is everything below it).
// Inactive objects' groups do not count (their subtree is not drawn either).

#include "platform/core/Component.h"

namespace rt {

class UiGroup : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // 0..1; out-of-range values are clamped, NaN is ignored
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of every group on `object` and its ancestors (1 when none).
  static float EffectiveAlpha(const SceneObject& object);
  // Every group on `object` and its ancestors is interactable (true when none).
  static bool EffectiveInteractable(const SceneObject& object);
  // Every group on `object` and its ancestors blocks raycasts (true when none).
  static bool EffectiveBlocksRaycasts(const SceneObject& object);

  // The same for the group's own object.
  float EffectiveAlpha() const { return EffectiveAlpha(Owner()); }
  bool EffectiveInteractable() const { return EffectiveInteractable(Owner()); }
  bool EffectiveBlocksRaycasts() const { return EffectiveBlocksRaycasts(Owner()); }

 private:
  float alpha_ = 1;
};

}  // namespace rt
