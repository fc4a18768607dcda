#pragma once
// A short message that fades in, stays for showTime seconds of game time and fades out. The scene
// holds one toast; anyone shows a message through it by the static Show:
//
//   HToast::Show(LanguageController::GetString("ads_failed"));
//
// The fades run on real time, so they play while the time scale is 0 (a paused popup); the stay
// runs on game time. A new message from any state starts again from alpha 0 and gets its full
// showTime: the pending fade-out is cancelled (a fade still running ends under the newer one).
//
// States: hidden (inactive until the first show; a toast never shown deactivates its object on its
// first frame), showing, fading out, transparent (active, alpha 0).

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace rt {
class Text;
class UiGroup;
}  // namespace rt

class HToast : public rt::Component {
 public:
  rt::Ref<rt::UiGroup> canvasGroup;  // empty: the UiGroup of the own object, at the first show
  rt::Ref<rt::Text> uiText;          // empty: the first Text of the object and its children
  float showTime = 1;                // seconds of game time from the start of a show to the fade-out
  float animaTime = 0.2f;            // seconds of real time each fade takes

  // Shows `message` on the first toast of a loaded scene (inactive ones included; templates
  // skipped). None: the error "Не могу найти toast" and the message is dropped.
  static void Show(const std::string& message);

  void ShowToast(const std::string& msg);
  // Completes the references and makes the toast transparent.
  void SetStart();

 protected:
  void OnFirstFrame() override;

 private:
  void Fade(float alpha);

  std::unique_ptr<rt::DisposableBag> disTimer;  // the pending fade-out; made at the first show
};
