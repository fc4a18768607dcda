#pragma once
// A UI world with what the reward popup and the lock buttons work with: Stats (test mode off
// unless asked), Setting with a small lock list, the reward popup (inactive, with its question and
// yes and no buttons) and a toast. Sound clips are written so the tap sounds play quietly.
//
// Lock list: "0_0_1" costs 100, "0_0_2" is unlocked by an advertisement, "0_0_3" is free; 50 coins
// per advertisement.

#include <memory>
#include <string>
#include <vector>

#include "ads/HAdsPopup.h"
#include "audio/SoundAssets.h"
#include "kit/HToast.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "state/Setting.h"
#include "state/Stats.h"

namespace test {

class RewardFixture : public InputFixture {
 protected:
  explicit RewardFixture(bool testMode = false) {
    auto statsBase = std::make_shared<StatsBase>();
    statsBase->isTestMode = testMode;
    scene().CreateRoot("Stats").AddComponent<Stats>().stats = statsBase;

    auto db = std::make_shared<DataBase>();
    db->lockIdList = {{"0_0_1", 100}, {"0_0_2", -1}, {"0_0_3", 0}};
    setting_ = scene().CreateRoot("Setting").AddComponent<Setting>();
    setting_->db = db;
    setting_->ab = std::make_shared<AccountBase>();
    setting_->Init();

    rt::UiRect& toast = rt::UiBuilder::CreateRect(canvasObject(), "Toast", {800, 160}, {0, 600});
    toast.Owner().AddComponent<rt::UiGroup>();
    toastText_ =
        rt::UiBuilder::CreateRect(toast.Owner(), "Message", {760, 120}).Owner().AddComponent<rt::Text>();
    toast.Owner().AddComponent<HToast>();

    rt::UiRect& popup = rt::UiBuilder::CreateRect(canvasObject(), "AdsPopup", {900, 700});
    popup.Owner().SetActive(false);
    popup_ = popup.Owner().AddComponent<HAdsPopup>();
    popup_->messageText = rt::UiBuilder::CreateRect(popup.Owner(), "Question", {800, 300}, {0, -150})
                              .Owner()
                              .AddComponent<rt::Text>();
    popup_->yesButton = PopupButton(popup.Owner(), "Yes", {-200, 200});
    popup_->noButton = PopupButton(popup.Owner(), "No", {200, 200});
    Step(kFrame);  // first frames: the toast hides itself, Setting keeps itself across loads
  }

  Setting& setting() { return *setting_; }
  HAdsPopup& popup() { return *popup_; }
  bool PopupOpen() { return popup_->Owner().ActiveSelf(); }
  std::string Question() { return popup_->messageText->GetText(); }
  // The last message the toast was given since the start or ForgetToast(), else "".
  std::string Toast() { return toastText_->Owner().ActiveInHierarchy() ? toastText_->GetText() : ""; }
  void ForgetToast() { toastText_->SetText(""); }
  void TapYes() { TapObject(popup_->yesButton->Owner()); }
  void TapNo() { TapObject(popup_->noButton->Owner()); }
  // Press and release at the object's centre, then the frame that handles them.
  void TapObject(const rt::SceneObject& object) {
    auto point = rt::Input::ScreenPointOf(object);
    ASSERT_TRUE(point) << object.Name() << " has no screen point";
    rt::Input::PointerDown(*point);
    rt::Input::PointerUp(*point);
    Frame();
  }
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

 private:
  rt::Button& PopupButton(rt::SceneObject& parent, const std::string& name, glm::vec2 at) {
    rt::Image& image = AddImage(parent, name, {300, 150}, at);
    return image.Owner().AddComponent<rt::Button>();
  }

  rt::Ref<Setting> setting_;
  rt::Ref<HAdsPopup> popup_;
  rt::Ref<rt::Text> toastText_;
};

}  // namespace test
