#pragma once
// The reward popup and a toast as a scene authors them, for the popup's tests and its callers'.
//
// RewardPopupScene builds, on a canvas, a toast and the reward popup (inactive, with its question
// and its yes and no buttons). RewardFixture is a UI world around it with Stats (test mode off
// unless asked) and Setting with a small lock list: "0_0_1" costs 100, "0_0_2" is unlocked by an
// advertisement, "0_0_3" is free; 50 coins per advertisement. Sound clips are written so the tap
// sounds play.

#include <memory>
#include <string>
#include <vector>

#include "ads/HAdsPopup.h"
#include "audio/SoundAssets.h"
#include "kit/HToast.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "state/Setting.h"
#include "state/Stats.h"

namespace test {

// Press and release at the object's centre, then the frame that handles them.
inline void TapObject(rt::World& world, const rt::SceneObject& object) {
  auto point = rt::Input::ScreenPointOf(object);
  ASSERT_TRUE(point) << object.Name() << " has no screen point";
  rt::Input::PointerDown(*point);
  rt::Input::PointerUp(*point);
  world.Step(1.0 / 60);
}

struct RewardPopupScene {
  explicit RewardPopupScene(rt::SceneObject& canvas) {
    rt::UiRect& toast = rt::UiBuilder::CreateRect(canvas, "Toast", {800, 160}, {0, 600});
    toast.Owner().AddComponent<rt::UiGroup>();
    toastText =
        rt::UiBuilder::CreateRect(toast.Owner(), "Message", {760, 120}).Owner().AddComponent<rt::Text>();
    toast.Owner().AddComponent<HToast>();

    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvas, "AdsPopup", {900, 700});
    rect.Owner().SetActive(false);
    popup = rect.Owner().AddComponent<HAdsPopup>();
    popup->messageText = rt::UiBuilder::CreateRect(rect.Owner(), "Question", {800, 300}, {0, -150})
                             .Owner()
                             .AddComponent<rt::Text>();
    popup->yesButton = Button(rect.Owner(), "Yes", {-200, 200});
    popup->noButton = Button(rect.Owner(), "No", {200, 200});
  }

  bool Open() const { return popup->Owner().ActiveSelf(); }
  std::string Question() const { return popup->messageText->GetText(); }
  // The last message the toast was given since the start or ForgetToast(), else "".
  std::string Toast() const { return toastText->Owner().ActiveInHierarchy() ? toastText->GetText() : ""; }
  void ForgetToast() { toastText->SetText(""); }
  void TapYes(rt::World& world) { TapObject(world, popup->yesButton->Owner()); }
  void TapNo(rt::World& world) { TapObject(world, popup->noButton->Owner()); }

  rt::Ref<HAdsPopup> popup;
  rt::Ref<rt::Text> toastText;

 private:
  static rt::Button& Button(rt::SceneObject& parent, const std::string& name, glm::vec2 at) {
    rt::SceneObject& o = rt::UiBuilder::CreateRect(parent, name, {300, 150}, at).Owner();
    o.AddComponent<rt::Image>();
    return o.AddComponent<rt::Button>();
  }
};

class RewardFixture : public InputFixture {
 protected:
  explicit RewardFixture(bool testMode = false) {
    rt::adsim::InstallSimulatedNetworks();
    auto statsBase = std::make_shared<StatsBase>();
    statsBase->isTestMode = testMode;
    scene().CreateRoot("Stats").AddComponent<Stats>().stats = statsBase;

    auto db = std::make_shared<DataBase>();
    db->lockIdList = {{"0_0_1", 100}, {"0_0_2", -1}, {"0_0_3", 0}};
    setting_ = scene().CreateRoot("Setting").AddComponent<Setting>();
    setting_->db = db;
    setting_->ab = std::make_shared<AccountBase>();
    setting_->Init();
    Step(kFrame);  // first frames: the toast hides itself, Setting keeps itself across loads
  }

  Setting& setting() { return *setting_; }
  HAdsPopup& popup() { return *ui.popup; }
  bool PopupOpen() { return ui.Open(); }
  std::string Question() { return ui.Question(); }
  std::string Toast() { return ui.Toast(); }
  void ForgetToast() { ui.ForgetToast(); }
  void TapYes() { ui.TapYes(world()); }
  void TapNo() { ui.TapNo(world()); }
  void TapObject(const rt::SceneObject& object) { test::TapObject(world(), object); }
  void PressBack() {
    rt::Input::KeyDown(rt::Key::Back);
    Frame();
    rt::Input::KeyUp(rt::Key::Back);
    Frame();
  }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) Step(kFrame);
  }

  SoundAssets sounds{KitClips()};
  RewardPopupScene ui{canvasObject()};

 private:
  rt::Ref<Setting> setting_;
};

}  // namespace test
