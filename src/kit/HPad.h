#pragma once
// A panel that slides between a hidden and a shown anchored position, at once or with a tween,
// plays the panel sounds, and keeps the panel's object active only while it is shown. Buttons of
// the scene call BtnShow / BtnHide with a transition type.
//
// Transition types: 0 immediate, 1 animated over `timeAnima` (the tween library's default curve);
// -1, as the argument of BtnShow / BtnHide only, means `showType` / `hideType`; any other value
// does nothing (the button sounds still play).
//
// States: hidden (isOpen false, isShow false, object inactive) -> showing (isShow true, show tween
// running) -> open (isOpen true) -> hiding (isOpen still true, hide tween running) -> hidden.
//  - A show request on an open panel closes it (animated): BtnShow(1) toggles.
//  - A show does not stop a running hide tween, nor a hide a running show tween: both write the
//    position every frame, and the one that ends last leaves its position and its flags.
//
// Every activation runs OnActivateInScene: the panel is shown or hidden at once by
// `isShowOnActivate`, and the panel object follows `isShow` until this component is deactivated.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/tween/Tween.h"

namespace rt {
class UiRect;
}

class HPad : public rt::Component {
 public:
  rt::Ref<rt::UiRect> padRect;            // the panel that moves; its object is switched on and off
  int showType = 0;                       // transition of BtnShow(-1)
  int hideType = 0;                       // transition of BtnHide(-1)
  bool isShowOnActivate = false;          // OnActivateInScene shows (true) or hides (false) at once
  float timeAnima = 0.3f;                 // seconds of the animated transitions
  glm::vec3 showV3{0, 0, 0};              // shown anchored position (x, y used)
  glm::vec3 hideV3{0, 0, 0};              // hidden anchored position (x, y used)
  rt::ReactiveValue<bool> isOpen{false};  // fully arrived at the shown position
  rt::ReactiveValue<bool> isShow{false};  // from the start of a show until a hide has finished
  rt::Tween showTween;                    // the last show tween
  rt::Tween hideTween;                    // the last hide tween

  HPad() = default;

  void OnActivateInScene();
  // Plays "popupOpen", then shows with `type` (-1: showType). Each call also binds the panel
  // object to `isShow` once more, until deactivation.
  void BtnShow(int type);
  void BtnHide(int type);  // plays "popupClose", then hides with `type` (-1: hideType)

 protected:
  void OnActivate() override { OnActivateInScene(); }

 private:
  void Show(int type);
  void Hide(int type);
  void FollowIsShow();  // the panel object's active flag follows isShow, until deactivated
  void PlaceAt(glm::vec3 position);
  rt::Tween SlideTo(glm::vec3 position);
};
