#pragma once
// Binds the choose screen's options to the preferences, both ways, on every activation:
//
//   toggle "sound"  isOn         HPreferences::soundEnabled
//   toggle "sleep"  isOn         HPreferences::sleepEnabled
//   slider "speed"  sliderValue  HPreferences::speedMain
//   toggle "timer"  isOn         HPreferences::timerEnabled
//
// Each widget first takes the preference (so changes made while the screen was hidden show), then
// every change of the widget is written to the preference, which stores it at once. The widgets
// are found by name (HToogle::GetToggle, HSlider::GetSlider); a missing one is reported by the
// lookup and the other bindings are still made. Bindings end at deactivation.
//
// The speed is also written, as "1.5x", into the HTextValue named "speed" when the screen has one.
//
// Sit it on an object above the slider: the slider copies its model into the control once, on its
// creation, and this binding has to have set the model by then.

#include "platform/core/Component.h"

namespace rt {
template <class T>
class ReactiveValue;
}

class ChooseScreen : public rt::Component {
 public:
  static constexpr const char* kSpeedLabel = "speed";

 protected:
  void OnActivate() override;

 private:
  void BindToggle(const char* name, rt::ReactiveValue<bool>& preference);
  void BindSpeed();
};
