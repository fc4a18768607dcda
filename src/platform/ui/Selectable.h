#pragma once
// The base of the platform controls (Button, Toggle, Slider): the interactable flag, the pressed
// state and the colour tint of a target graphic.
//
// Effective interactable = `interactable` and every UiGroup on the object and above it interactable.
// A control that is not effectively interactable still takes its hits (it is not transparent to the
// pointer), but does nothing with them and shows the disabled tint.
//
// Tint: the target graphic's colour is its base colour times the tint of the current state
// (normal, pressed from press to release, disabled), applied at once on every change and checked
// every frame (so a change of an enclosing group shows in the next frame). The tint switches
// instantly; there is no fade. With no target set, the Graphic on the control's own object is used.
//
// Traps:
//  - The base colour is the graphic's colour as others last set it: a colour written by other code
//    (a tween, a switch showing a preference) is taken as the new base at the next check, and the
//    tint is applied over it. Within the frame of such a write, the untinted colour may show.
//  - Deactivation clears the pressed state and restores the untinted base colour.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

#include <optional>

namespace rt {

class Graphic;

// Whether a setter tells the control's listeners: Notify::No restores state without callbacks.
enum class Notify { No, Yes };

struct ColorTint {
  Color normal = Color::White();
  Color pressed{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color disabled{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  enum class State { Normal, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic tinted; empty: the Graphic on this object
  ColorTint colors;

  // `interactable` and every enclosing UiGroup interactable.
  bool IsInteractable() const;
  State CurrentState() const;
  bool IsPressed() const { return pressed_; }
  // The graphic tinted: targetGraphic, else the Graphic on this object; nullptr when neither.
  Graphic* TintTarget() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;
  // Re-applies the tint for the current state; subclasses call it after changing what it depends on.
  void ApplyTint();

 private:
  void WriteTint(State state);

  bool pressed_ = false;
  Ref<Graphic> tinted_;  // the graphic the base colour belongs to
  Color base_ = Color::White();
  std::optional<Color> lastWritten_;  // what this control last wrote into tinted_
};

}  // namespace rt
