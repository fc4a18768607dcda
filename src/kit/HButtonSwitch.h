#pragma once
// A platform button bound to one on/off preference of HPreferences, chosen by `type`: every click
// flips the preference (tap sound "click" when it turns on, "Back" when it turns off) and the
// button's look follows the preference, whoever changes it. No binding code is needed; the type is
// authored (in files as "buttonType", since "type" names the component type there).
//
// Look: with two sprites or more, the button's target image shows spriteList[1] while on and
// spriteList[0] while off; with fewer, the image is tinted white while on and grey (0.5) while off.
//
// Bound from activation to deactivation. A type outside the five values binds nothing.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/ui/Sprite.h"

namespace rt {
class Button;
}

class HButtonSwitch : public rt::Component {
 public:
  enum class ButtonType { sound = 0, camera = 1, vibro = 2, light = 3, music = 4 };

  ButtonType type = ButtonType::sound;
  std::vector<rt::SpritePtr> spriteList;  // 0 off, 1 on; may be empty

 protected:
  void OnActivate() override;
  void OnDeactivate() override { dis.Clear(); }

 private:
  void rxBtn(rt::ReactiveValue<bool>& typeEnable);
  void ShowState(bool on);

  rt::Ref<rt::Button> btn;  // the own object's button, looked up on each activation
  rt::DisposableBag dis;    // this activation's subscriptions
};
