#include "kit/HButtonSwitch.h"

#include "audio/HSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/HPreferences.h"

void HButtonSwitch::OnActivate() {
  dis.Clear();
  btn = GetComponent<rt::Button>();
  switch (type) {
    case ButtonType::sound:
      return rxBtn(HPreferences::soundEnabled());
    case ButtonType::camera:
      return rxBtn(HPreferences::cameraEnabled());
    case ButtonType::vibro:
      return rxBtn(HPreferences::vibrationEnabled());
    case ButtonType::light:
      return rxBtn(HPreferences::lightEnabled());
    case ButtonType::music:
      return rxBtn(HPreferences::musicEnabled());
  }
}

void HButtonSwitch::rxBtn(rt::ReactiveValue<bool>& typeEnable) {
  rt::Ref<HButtonSwitch> self(this);
  if (rt::Button* button = btn.Get())
    button->OnClick()
        .Subscribe([&typeEnable](rt::Unit) {
          typeEnable.Set(!typeEnable.Value());
          if (typeEnable.Value())
            HSound::Click();
          else
            HSound::Play("Back", false, true, true);
        })
        .AddTo(dis);
  typeEnable
      .Subscribe([self](bool on) {
        if (HButtonSwitch* s = self.Get()) s->ShowState(on);
      })
      .AddTo(dis);
}

void HButtonSwitch::ShowState(bool on) {
  rt::Button* button = btn.Get();
  auto* image = button ? dynamic_cast<rt::Image*>(button->TintTarget()) : nullptr;
  if (!image) return;
  if (spriteList.size() >= 2) {
    image->sprite = spriteList[on ? 1 : 0];
  } else {
    const float v = on ? 1.0f : 0.5f;
    image->color = rt::Color(v, v, v, 1);
  }
}
