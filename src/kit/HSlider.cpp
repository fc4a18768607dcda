#include "kit/HSlider.h"

#include <algorithm>
#include <cmath>

#include "kit/NamedWidget.h"
#include "platform/rx/Rx.h"
#include "platform/ui/Slider.h"

HSlider* HSlider::GetSlider(const std::string& nameObject) {
  return kit::FindNamed<HSlider>(&HSlider::nameSlider, nameObject, "Слайдера");
}

void HSlider::OnCreate() {
  if (!slider) slider = GetComponent<rt::Slider>();
  rt::Slider* control = slider.Get();
  if (!control) {
    rt::Log::Error("HSlider \"{}\" on \"{}\": no slider control", nameSlider, Owner().Name());
    return;
  }
  const float v = sliderValue.Value();
  const float low = std::min(control->minValue, control->maxValue);
  const float high = std::max(control->minValue, control->maxValue);
  if (std::isnan(v)) {
    rt::Log::Warning("HSlider \"{}\": value NaN cannot be shown; the slider stays at {}", nameSlider,
                     control->Value());
    return;
  }
  if (v < low || v > high)
    rt::Log::Warning("HSlider \"{}\": value {} is outside {}..{}; shown as {}", nameSlider, v, low, high,
                     control->Clamp(v));
  control->SetValue(v);
}

void HSlider::OnActivate() {
  rt::Slider* control = slider.Get();
  if (!control) return;
  rt::Ref<rt::Slider> watched(control);
  rt::Ref<HSlider> self(this);
  rt::Rx::EveryValueChanged([watched] { return watched ? watched->Value() : 0.0f; })
      .Subscribe([self, watched](float v) {
        if (self && watched) self->sliderValue.Set(v);
      })
      .UntilDeactivated(*this);
}
