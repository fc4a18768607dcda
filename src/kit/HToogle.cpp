#include "kit/HToogle.h"

#include "audio/HSound.h"
#include "kit/NamedWidget.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

HToogle* HToogle::GetToggle(const std::string& nameObject) {
  return kit::FindNamed<HToogle>(&HToogle::nameToggle, nameObject, "Переключателя");
}

void HToogle::OnCreate() { isOn.Set(rt::Store::Current().GetInt(nameToggle, isOn.Value() ? 1 : 0) > 0); }

void HToogle::OnActivate() {
  rt::Ref<HToogle> self(this);
  if (rt::Image* image = mainImage.Get())
    rt::PointerEvents::Down(*image)
        .Subscribe([self](const rt::PointerEvent&) {
          HToogle* t = self.Get();
          if (!t) return;
          t->isOn.Set(!t->isOn.Value());
          if (t->isOn.Value())
            HSound::Click();
          else
            HSound::ClickBack();
        })
        .UntilDeactivated(*this);
  else
    rt::Log::Error("HToogle \"{}\" on \"{}\": field \"mainImage\" is not set; it cannot be pressed",
                   nameToggle, Owner().Name());
  isOn.Subscribe([self](bool on) {
        if (HToogle* t = self.Get()) t->ShowState(on, true);
      })
      .UntilDeactivated(*this);
}

void HToogle::ShowState(bool on, bool isAnmimation) {
  rt::Store::Current().SetInt(nameToggle, on ? 1 : 0);
  const float t = isAnmimation ? timeAnimation : 0;
  if (rt::UiRect* knob = pickerRect.Get())
    rt::Tweens::AnchorPosX(*knob, on ? moveXRange.y : moveXRange.x, rt::GameSeconds{t}).SetId(nameToggle);
  if (rt::UiGroup* caption = textOnGroup.Get())
    rt::Tweens::Fade(*caption, on ? 1.0f : 0.0f, rt::GameSeconds{t}).SetId(nameToggle);
  if (rt::UiGroup* caption = textOffGroup.Get())
    rt::Tweens::Fade(*caption, on ? 0.0f : 1.0f, rt::GameSeconds{t}).SetId(nameToggle);
}
