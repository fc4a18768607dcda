#pragma once
// A small app shell built in code: the three screens as UI groups on one canvas, a button per name
// the navigation knows, Setting and Stats with their assets, a loading overlay, an info popup
// template and the StartScreen, which is created last (as in the scene, everything it looks up
// exists by then). Options change the authoring before Create().
//
// Button positions are canvas points from the canvas centre; every screen keeps its buttons apart
// so one tap never reaches two of them.

#include <memory>
#include <string>
#include <vector>

#include "app/LoadScreen.h"
#include "app/StartScreen.h"
#include "audio/HSound.h"
#include "kit/HButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "state/AccountBase.h"
#include "state/DataBase.h"
#include "state/Setting.h"
#include "state/Stats.h"
#include "state/StatsBase.h"

namespace test {

class ShellFixture : public InputFixture {
 protected:
  // Canvas points of the buttons.
  static constexpr glm::vec2 kPlay{0, -200}, kMore{-300, -600}, kPolicy{0, -600}, kInfo{300, -600};
  static constexpr glm::vec2 kBackChoose{-400, 800}, kChoose{0, 0}, kBackPlay{-400, 700}, kInfoClose{0, -300};
  static constexpr glm::vec2 kCheat{-450, 850};
  static constexpr glm::vec2 kAds{400, 800};

  struct Options {
    int screens = 3;
    bool infoTemplate = true;
    bool cheatButton = true;
    bool cheatButtonActive = true;  // false: present but inactive while the StartScreen is created
    bool isFakeLoading = false;
    bool isTestMode = false;
    bool adsButton = false;  // a platform button "ads" on the start screen, bound to btnShowAds
    std::vector<AccountBase::Accounts> accounts{AccountBase::Accounts(
        AccountBase::AccountName::Hollowbrook, {"com.hollowbrook.*", "Hollowbrook", "#hollowbrook", "white",
                                                "https://example.org/illusions/privacy"})};
  };
  Options options;

  // Builds the shell and creates the StartScreen (its creation hooks run now).
  void Create() {
    rt::SceneObject& root = canvasObject();
    const char* names[] = {"Start", "Choose", "Play"};
    for (int i = 0; i < 3; ++i) {
      rt::UiRect& rect = rt::UiBuilder::CreateStretched(root, names[i]);
      screens.push_back(&rect.Owner().AddComponent<rt::UiGroup>());
      if (i > 0) rect.Owner().SetActive(false);
    }
    AddButton(screens[0]->Owner(), "play", kPlay);
    AddButton(screens[0]->Owner(), "more", kMore);
    AddButton(screens[0]->Owner(), "policy", kPolicy);
    AddButton(screens[0]->Owner(), "info", kInfo);
    rt::SceneObject* cheat = nullptr;
    if (options.cheatButton) cheat = &AddImage(screens[0]->Owner(), "cheatBtn", {160, 160}, kCheat).Owner();
    if (cheat && !options.cheatButtonActive) cheat->SetActive(false);
    AddButton(screens[1]->Owner(), "back_choose", kBackChoose);
    AddButton(screens[1]->Owner(), "choose", kChoose);
    AddButton(screens[2]->Owner(), "back_play", kBackPlay);

    rt::SceneObject& state = scene().CreateRoot("State");
    setting = &state.AddComponent<Setting>();
    auto db = std::make_shared<DataBase>();
    db->lockIdList = {{"0_0_1", 100}, {"0_0_2", 0}, {"0_0_3", -1}};
    setting->db = db;
    auto ab = std::make_shared<AccountBase>();
    ab->accounts = options.accounts;
    setting->ab = ab;
    auto statsBase = std::make_shared<StatsBase>();
    statsBase->isTestMode = options.isTestMode;
    state.AddComponent<Stats>().stats = statsBase;

    rt::UiRect& overlayRect = rt::UiBuilder::CreateStretched(root, "Loading");
    overlayRect.Owner().SetActive(false);
    overlay = &overlayRect.Owner().AddComponent<LoadScreen>();
    bar = &AddImage(overlayRect.Owner(), "Bar", {600, 40});
    bar->type = rt::Image::Type::Filled;
    overlay->loadProgressImage = bar;

    rt::SceneObject& navigator = scene().CreateRoot("Navigator");
    navigator.SetActive(false);
    start = &navigator.AddComponent<StartScreen>();
    for (int i = 0; i < options.screens; ++i) start->screenGroup.push_back(screens[i]);
    start->mainCanvasRect = root.GetComponent<rt::UiRect>();
    if (options.infoTemplate) start->infoTemplate = &MakeInfoTemplate();
    start->isFakeLoading = options.isFakeLoading;
    if (options.adsButton)
      start->adsButton =
          AddImage(screens[0]->Owner(), "ads", {200, 120}, kAds).Owner().AddComponent<rt::Button>();
    navigator.SetActive(true);
    if (cheat) cheat->SetActive(true);
  }

  HButton& AddButton(rt::SceneObject& parent, const std::string& name, glm::vec2 position) {
    rt::Image& image = AddImage(parent, name, {200, 120}, position);
    HButton& button = image.Owner().AddComponent<HButton>();
    button.nameObject = name;
    button.soundNames = {""};
    return button;
  }

  rt::SceneObject& MakeInfoTemplate() {
    rt::SceneObject& info = world().CreateTemplate("InfoPopup");
    info.AddComponent<rt::UiRect>().SetSizeDelta({900, 900});
    rt::Transform& t = info.GetTransform();
    t.SetLocalPosition({25, 40, 0});  // the copy is put at the origin with scale 1
    t.SetLocalScale({2, 2, 2});
    AddButton(info, "info_close", kInfoClose);
    return info;
  }

  // Screen by index: 0 start, 1 choose, 2 play.
  rt::UiGroup& S(int i) { return *screens[i]; }
  float X(int i) { return S(i).GetTransform().LocalPosition().x; }
  bool Shown(int i) { return S(i).Owner().ActiveSelf(); }

  // The objects named "Info" directly under the canvas, pending destruction excluded.
  int InfoCount() {
    int n = 0;
    for (auto& child : canvasObject().Children()) n += child->Name() == "Info" && !child->IsDestroyPending();
    return n;
  }

  void PressBack() {
    rt::Input::KeyDown(rt::Key::Back);
    Frame();
    rt::Input::KeyUp(rt::Key::Back);
  }

  std::vector<rt::UiGroup*> screens;
  Setting* setting = nullptr;
  LoadScreen* overlay = nullptr;
  rt::Image* bar = nullptr;
  StartScreen* start = nullptr;
};

}  // namespace test
