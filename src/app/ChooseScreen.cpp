#include "app/ChooseScreen.h"

#include <cmath>

#include "kit/HSlider.h"
#include "kit/HTextValue.h"
#include "kit/HToogle.h"
#include "platform/format/NumberFormat.h"
#include "state/HPreferences.h"

void ChooseScreen::OnActivate() {
  BindToggle("sound", HPreferences::soundEnabled());
  BindToggle("sleep", HPreferences::sleepEnabled());
  BindSpeed();
  BindToggle("timer", HPreferences::timerEnabled());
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
  rt::Ref<HTextValue> label(HTextValue::FindText(kSpeedLabel));
  slider->sliderValue
      .Subscribe([&speed, label](float v) {
        speed.Set(v);
        // Hundredths are as fine as a finger sets it; the general form drops trailing zeros.
        if (HTextValue* shown = label.Get())
          shown->valueString.Set(rt::FormatNumber(std::round(v * 100) / 100, "G") + "x");
      })
      .UntilDeactivated(*this);
}
