#pragma once
// The ad simulators' fixture with the app's ads controller.

#include <functional>

#include "ads/AdmobController.h"
#include "support/AdSimFixture.h"

namespace test {

class AdsFixture : public AdSimFixture {
 protected:
  // A controller on a root object, with fields set by `setup` before its creation hook runs.
  Ads::AdmobController& AddController(const std::function<void(Ads::AdmobController&)>& setup = {}) {
    rt::SceneObject& object = scene().CreateRoot("Ads");
    object.SetActive(false);
    auto& controller = object.AddComponent<Ads::AdmobController>();
    if (setup) setup(controller);
    object.SetActive(true);
    return controller;
  }
};

}  // namespace test
