#include "app/ChooseScreen.h"

#include <cmath>

#include "illusions/MotionSpeed.h"
#include "kit/HSlider.h"
#include "kit/HTextValue.h"
#include "kit/HToogle.h"
#include "platform/ui/Slider.h"
#include "state/HPreferences.h"

void ChooseScreen::OnActivate() {
  BindToggle("sound", HPreferences::soundEnabled());
  BindToggle("sleep", HPreferences::sleepEnabled());
  BindSpeed();
  BindToggle("timer", HPreferences::timerEnabled());
  BindToggle("motion", HPreferences::reduceMotion());
}

void ChooseScreen::BindToggle(const char* name, rt::ReactiveValue<bool>& preference) {
  HToogle* toggle = HToogle::GetToggle(name);
  if (!toggle) return;
  rt::Ref<HToogle> widget(toggle);
  toggle->isOn.AsObservable()
      .DoOnSubscribe([widget, &preference] {
        if (widget) widget->isOn.Set(preference.Value());
      })
      .Subscribe([&preference](bool on) { preference.Set(on); })
      .UntilDeactivated(*this);
}

void ChooseScreen::BindSpeed() {
  HSlider* slider = HSlider::GetSlider("speed");
  if (!slider) return;
  rt::ReactiveValue<float>& speed = HPreferences::speedMain();
  slider->sliderValue.Set(speed.Value());
  // The play screen may have changed the speed since the control last showed it.
  if (rt::Slider* control = slider->slider.Get()) control->SetValue(speed.Value(), rt::Notify::No);
  rt::Ref<HTextValue> label(HTextValue::FindText(kSpeedLabel));
  slider->sliderValue
      .Subscribe([&speed, label](float v) {
        speed.Set(v);
        if (HTextValue* shown = label.Get()) shown->valueString.Set(illusions::SpeedLabel(v));
      })
      .UntilDeactivated(*this);
}
