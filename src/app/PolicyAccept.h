#pragma once
// The privacy-policy gate of the first start. Until "policy_accept" is in the store, the app's
// first frame opens the policy popup (a copy of policyTemplate under `path`) and pauses the app
// (time scale 0: the loading overlay, transitions, tweens and timers wait; input works). The
// popup's first Button is the yes button and its first Toggle the acceptance tick: the yes button
// shows only while the tick is on. Yes stores "policy_accept" = 1, restores the time scale found
// at the opening, and removes the popup and this component. With the key present (any value) the
// component removes itself on its first frame and shows nothing.
//
// Nothing is stored unless yes is pressed: closing the app with the popup open brings it back at
// the next start.
//
// A popup that cannot be accepted (no template, or no Button or no Toggle in it, active as
// authored) is one error line naming the template; the popup is removed and the app goes on
// unpaused, so it never hangs, and the gate opens again at the next start.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rt {
class Button;
class Toggle;
}  // namespace rt

class PolicyAccept : public rt::Component {
 public:
  static constexpr const char* kAcceptKey = "policy_accept";

  rt::Ref<rt::SceneObject> path;            // the popup's parent; empty: this component's object
  rt::Ref<rt::SceneObject> policyTemplate;  // the popup

 protected:
  void OnFirstFrame() override;

 private:
  void Accept(rt::SceneObject& popup);
  void GiveUp(rt::SceneObject& popup, const char* missing);

  rt::Ref<rt::Button> yesBtn;
  rt::Ref<rt::Toggle> toggleAccept;
  float timeScaleTemp = 1;  // the time scale when the popup opened
};
