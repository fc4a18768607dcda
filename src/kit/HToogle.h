#pragma once
// A named on/off toggle with a sliding knob and two captions. Its state is the reactive `isOn`;
// the toggle also keeps its own copy in the store under its name (1 on, 0 off), read once on
// creation (a stored value above 0 is on; no key keeps the authored state) and written on every
// state it shows. Others find it by name and read or set `isOn` directly:
//
//   if (HToogle* timer = HToogle::GetToggle("timer")) timer->isOn.Set(false);
//
// While active, a press on mainImage flips the state (tap sound "click" when it turns on, "back"
// when it turns off; no release is awaited), and every state is shown: the knob's anchored x
// slides to moveXRange.y (on) or moveXRange.x (off) and the captions cross-fade, over
// timeAnimation seconds of game time. The three tweens carry the id nameToggle and start from
// wherever the knob and captions are.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/ReactiveValue.h"

namespace rt {
class Image;
class UiGroup;
class UiRect;
}  // namespace rt

class HToogle : public rt::Component {
 public:
  std::string nameToggle;               // GetToggle's name, the store key and the tweens' id
  rt::ReactiveValue<bool> isOn{false};  // the state; authored initial value
  rt::Ref<rt::Image> mainImage;         // takes the presses
  rt::Ref<rt::UiRect> pickerRect;       // the knob
  glm::vec2 moveXRange{0, 0};           // the knob's anchored x: x off, y on
  float timeAnimation = 0.3f;           // seconds a change takes
  rt::Ref<rt::UiGroup> textOnGroup;     // caption shown while on
  rt::Ref<rt::UiGroup> textOffGroup;    // caption shown while off

  // The first toggle named `nameObject` (exact) among the objects of loaded scenes, inactive ones
  // included (templates skipped); searched at every call. None: the error "Переключателя с именем
  // <b>NAME</b> не существует" and nullptr.
  static HToogle* GetToggle(const std::string& nameObject);

  // Stores the state and shows it, animated over timeAnimation or at once.
  void ShowState(bool on, bool isAnmimation);

 protected:
  void OnCreate() override;
  void OnActivate() override;
};
