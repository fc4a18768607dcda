#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UiGroup.h"

namespace rt {

bool Selectable::IsInteractable() const { return interactable && UiGroup::EffectiveInteractable(Owner()); }

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::OnActivate() { ApplyTint(); }

void Selectable::OnUpdate() { ApplyTint(); }

void Selectable::OnDeactivate() {
  pressed_ = false;
  // The base colour back, untinted (also by the normal tint), unless others have written it since.
  if (Graphic* g = tinted_.Get(); g && lastWritten_ && g->color == *lastWritten_) g->color = base_;
  lastWritten_.reset();
}

void Selectable::ApplyTint() { WriteTint(CurrentState()); }

Graphic* Selectable::TintTarget() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::WriteTint(State state) {
  Graphic* g = TintTarget();
  if (!g) return;
  if (!(tinted_ == g)) {  // a new target: the old one gets its base back, the new one's colour is the base
    if (Graphic* old = tinted_.Get(); old && lastWritten_ && old->color == *lastWritten_) old->color = base_;
    tinted_ = g;
    lastWritten_.reset();
  }
  if (!lastWritten_ || !(g->color == *lastWritten_)) base_ = g->color;
  const Color tint = state == State::Pressed    ? colors.pressed
                     : state == State::Disabled ? colors.disabled
                                                : colors.normal;
  g->color = base_ * tint;
  lastWritten_ = g->color;
}

}  // namespace rt
