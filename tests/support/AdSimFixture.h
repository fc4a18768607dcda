#pragma once
// A fresh world with the simulated ad networks installed, on a profile of the test's choice, a camera and
// input (to tap the simulated ads' close control), and helpers to find what the simulators show.

#include <functional>
#include <string>
#include <vector>

#include "platform/ads_sim/AdsProfile.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/WorldFixture.h"

namespace test {

class AdSimFixture : public WorldFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AdSimFixture() {
    rt::adsim::InstallSimulatedNetworks();
    rt::Input::Install(world());
    rt::UiBuilder::CreateCamera(scene());
  }

  // The built-in profile, changed by `edit`.
  void UseProfile(const std::function<void(rt::adsim::AdsProfile&)>& edit) {
    rt::adsim::AdsProfile profile;
    edit(profile);
    rt::adsim::SetAdsProfile(profile);
  }

  void Frame() { Step(kFrame); }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) Frame();
  }

  rt::SceneObject* FindAdObject(const std::string& name) {
    const std::vector<rt::SceneObject*> found = world().FindObjectsNamed(name);
    return found.empty() ? nullptr : found.front();
  }
  bool Shown(const std::string& name) {
    rt::SceneObject* object = FindAdObject(name);
    return object && object->ActiveInHierarchy() && !object->IsDestroyPending();
  }
  // The label of the full-screen ad on screen ("primary network · rewarded"), or "" without one.
  std::string FullScreenKind() {
    if (!Shown("SimulatedAd")) return "";
    rt::SceneObject* kind = FindAdObject("Kind");
    return kind ? kind->GetComponent<rt::Text>()->GetText() : "";
  }
  // Takes every log line of that level containing `fragment`; how many there were.
  int TakeAll(rt::LogLevel level, const std::string& fragment) {
    int n = 0;
    while (log.Take(level, fragment)) ++n;
    return n;
  }
  bool TapClose() {
    rt::SceneObject* close = FindAdObject("AdClose");
    if (!close) return false;
    auto point = rt::Input::ScreenPointOf(*close);
    if (!point) return false;
    rt::Input::PointerDown(*point);
    Frame();
    rt::Input::PointerUp(*point);
    Frame();
    return true;
  }
};

}  // namespace test
