#pragma once
// A named wrapper of a platform slider that mirrors the control's value into the reactive
// `sliderValue`. Others find it by name and read `sliderValue`:
//
//   if (HSlider* speed = HSlider::GetSlider("speed")) speed->sliderValue.Subscribe(...);
//
// The model reaches the control once, on creation (so whoever sets sliderValue first must run
// before that, e.g. from an object above the slider). A value the control cannot show (outside its
// range, or NaN) is reported as a warning there: an out-of-range one is clamped to the range, a NaN
// leaves the control at its authored value. From activation on the control drives the model: its
// value at once, then every frame in which it changed. Setting sliderValue from outside afterwards
// does not move the control.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/rx/ReactiveValue.h"

namespace rt {
class Slider;
}

class HSlider : public rt::Component {
 public:
  std::string nameSlider;                   // GetSlider's name
  rt::Ref<rt::Slider> slider;               // the control; empty: the Slider on the own object
  rt::ReactiveValue<float> sliderValue{0};  // the model; authored initial value

  // The first slider named `nameObject` (exact) among the objects of loaded scenes, inactive ones
  // included (templates skipped); searched at every call. None: the error "Слайдера с именем
  // <b>NAME</b> не существует" and nullptr.
  static HSlider* GetSlider(const std::string& nameObject);

 protected:
  void OnCreate() override;
  void OnActivate() override;
};
