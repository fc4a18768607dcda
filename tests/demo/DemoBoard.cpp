#include "demo/DemoBoard.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/store/Store.h"

namespace demo {

void DemoBoard::OnCreate() {
  auto& store = rt::Store::Current();
  if (auto* t = toggle.Get(); t && store.HasKey(kSoundKey))
    t->SetIsOn(store.GetInt(kSoundKey) > 0, rt::Notify::No);
}

void DemoBoard::OnActivate() {
  if (auto* b = button.Get())
    b->OnClick()
        .Subscribe([this](rt::Unit) {
          ++taps_;
          if (auto* t = tapsText.Get()) t->SetText(fmt::format("Taps: {}", taps_));
          auto* on = toggle.Get();
          if (auto* sound = clickSound.Get(); sound && (!on || on->IsOn())) sound->Play();
        })
        .UntilDeactivated(*this);
  if (auto* t = toggle.Get()) {
    ShowSound(t->IsOn());
    t->OnValueChanged()
        .Subscribe([this](bool on) {
          rt::Store::Current().SetInt(kSoundKey, on ? 1 : 0);
          ShowSound(on);
        })
        .UntilDeactivated(*this);
  }
  if (auto* s = slider.Get()) {
    ShowSpeed(s->NormalizedValue());
    s->OnValueChanged()
        .Subscribe([this](float) { ShowSpeed(slider ? slider->NormalizedValue() : 0); })
        .UntilDeactivated(*this);
  }
}

void DemoBoard::ShowSound(bool on) {
  if (auto* t = soundText.Get()) t->SetText(on ? "Sound: <b>on</b>" : "Sound: <b>off</b>");
}

void DemoBoard::ShowSpeed(float value) {
  if (auto* t = speedText.Get()) t->SetText(fmt::format("Speed: {}%", int(std::lround(value * 100))));
}

}  // namespace demo
