#pragma once
// The app's button. A button is known by its name, `nameObject`, not by reference: every tap it
// publishes goes out on one process-wide stream, the click bus `onClick`, and screens subscribe to
// the bus and filter on the name (and on `id` where buttons share a name).
//
//   HButton::Taps("play")
//       .Subscribe([this](const rt::Ref<HButton>&) { Play(); })
//       .UntilDeactivated(*this);
//
// A button can carry a small state machine: `state` picks the sprite shown (`sprites[state]`) and
// the tap sound (`soundNames[state]`: "-" silent, "" the tap clip "click", else a clip name of the
// sound manager); `isAutoChangeState` makes an image button advance its state instead of publishing.
//
// Taps (wired by SetOnActivate on every activation, ended by deactivation):
//  - With an Image on the object (found once, then kept): the image's pointer clicks; each plays
//    the tap sound of the current state, then either NextState() (isAutoChangeState) or publishes.
//  - Otherwise with a platform Button on the object: its clicks; each plays the tap sound and
//    publishes, whatever isAutoChangeState says. Neither: the button produces no taps.
// A deactivated button publishes nothing, and neither does an image button under a UI group that
// is not interactable (a screen in transition), as the platform's own controls behave.
//
// Traps:
//  - Publishing is synchronous: every subscriber has run when the tap handler returns, in
//    subscription order. The bus never completes.
//  - States without a sprite keep the sprite shown; states without a sound entry are silent; a
//    negative state has neither.
//  - Lock buttons derive from this class and call SetOnActivate first in their own activation.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"
#include "platform/ui/Sprite.h"

namespace rt {
class Button;
class Image;
}  // namespace rt

class HButton : public rt::Component {
 public:
  // The click bus: every published tap, the button itself as the event. Process-wide.
  static rt::EventStream<rt::Ref<HButton>> onClick;
  // GetButton's cache, in the order buttons were first looked up; GetButton drops destroyed ones.
  static std::vector<rt::Ref<HButton>> listObject;

  std::string nameObject;               // the name on the click bus
  int id = 0;                           // tells apart buttons that share a name
  bool isAutoChangeState = false;       // an image tap advances `state` instead of publishing
  rt::ReactiveValue<int> state{0};      // the visual state; not reset on activation
  std::vector<std::string> soundNames;  // tap sound per state
  std::vector<rt::SpritePtr> sprites;   // image per state
  rt::Ref<rt::Image> image;             // the own object's Image, found on activation
  rt::Ref<rt::Button> btn;              // the own object's platform Button, looked up when there is no image

  HButton() = default;

  // The activation wiring described above; safe to run on every activation.
  void SetOnActivate();
  // state + 1, back to 0 when that reaches the number of sprites, except that 0 always goes to 1:
  // three sprites cycle 0, 1, 2, 0; two or fewer cycle 0, 1, 0.
  void NextState();

  // The button named `nameObject` (exact): from the cache when a cached live button bears the name,
  // else the first in the world's order (inactive ones and templates included), which is then
  // cached. None found: the error "Кнопки с именем <b>NAME</b> не существует" and nullptr.
  static HButton* GetButton(const std::string& nameObject);
  // The taps of the buttons named `name` (exact, case-sensitive): the bus filtered by name.
  static rt::Observable<rt::Ref<HButton>> Taps(std::string name);
  // Calls `action` for every tap of a button named `name`, for as long as the bus lives.
  static void AsObservable(const std::string& name, std::function<void(HButton&)> action);

 protected:
  void OnActivate() override { SetOnActivate(); }

 private:
  void PlayTapSound() const;  // by the state before any change
  void ImageTap();
  void PlainTap();
};
