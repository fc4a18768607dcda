/*
 * Tests the gate that holds the app until the user accepts the policy. The gate opens its popup
 * when the store has no "policy_accept" key and sets the time scale to 0; ticking the toggle
 * reveals the button, and pressing that stores the key and gives the time scale back. The first
 * fixture builds small popups by hand on a bare canvas, which lets it leave out a part. The second
 * runs the real main scene on a store file that outlives a simulated restart, so it can tell what
 * was saved from what was only in memory.
 */
#include "app/PolicyAccept.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/MainSceneFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/OpenUrl.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"
#include "support/TempAssetDir.h"

namespace {

class PolicyAcceptTest : public test::UiFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // A popup template with what it is asked to have, and a gate on the canvas that opens it.
  PolicyAccept& Gate(bool withButton, bool withToggle, const std::string& host = "Policy") {
    // The template is named after its host, and both names turn up in the gate's error messages.
    rt::SceneObject& popup = world().CreateTemplate(host + "Popup");
    if (withToggle) rt::UiBuilder::CreateRect(popup, "Tick", {80, 80}).Owner().AddComponent<rt::Toggle>();
    if (withButton) rt::UiBuilder::CreateRect(popup, "Yes", {300, 120}).Owner().AddComponent<rt::Button>();
    PolicyAccept& gate =
        rt::UiBuilder::CreateRect(canvasObject(), host, {1080, 1920}).Owner().AddComponent<PolicyAccept>();
    // Assigned after the component has been added, which is early enough because the popup is
    // opened in the first Step.
    gate.policyTemplate = &popup;
    return gate;
  }
  rt::SceneObject* Popup(const std::string& name = "Policy") {
    rt::SceneObject* host = nullptr;
    for (auto& child : canvasObject().Children())
      if (child->Name() == name) host = child.get();
    // Destruction is put off, so a popup already marked for it still hangs under its host; it
    // counts as gone here.
    if (!host || host->Children().empty() || host->Children()[0]->IsDestroyPending()) return nullptr;
    return host->Children()[0].get();
  }
  // Needs an open popup: the result of Popup() is used without a check.
  rt::Toggle& Tick() { return *Popup()->GetComponentInChildren<rt::Toggle>(); }
  rt::SceneObject& Yes() {
    // The button's object is inactive until the toggle is ticked, so the search has to include
    // inactive objects.
    return Popup()->GetComponentInChildren<rt::Button>(rt::SceneObject::Inactive::Include)->Owner();
  }
};

TEST_F(PolicyAcceptTest, AFreshStorePausesUntilTheTickedYesIsPressed) {
  // A scale other than 1 shows that the gate restores what it found instead of setting normal
  // speed.
  rt::Time::SetTimeScale(0.75f);
  Gate(true, true);
  Step(kFrame);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(rt::Time::TimeScale(), 0);
  EXPECT_FALSE(Tick().IsOn());
  EXPECT_FALSE(Yes().ActiveSelf());

  Tick().SetIsOn(true);
  EXPECT_TRUE(Yes().ActiveSelf());
  Tick().SetIsOn(false);
  EXPECT_FALSE(Yes().ActiveSelf());
  // Ticking and unticking decides nothing; only the button writes the key.
  EXPECT_FALSE(rt::Store::Current().HasKey("policy_accept"));

  Tick().SetIsOn(true);
  Yes().GetComponent<rt::Button>()->Press();
  // The key and the time scale are checked before any further frame, so both have to change during
  // the press itself; the popup may take one more step to go.
  EXPECT_EQ(rt::Store::Current().GetInt("policy_accept", -1), 1);
  EXPECT_EQ(rt::Time::TimeScale(), 0.75f);  // the scale found at the opening
  Step(kFrame);
  EXPECT_EQ(Popup(), nullptr);
  // The gate component goes as well, not just its popup.
  EXPECT_EQ(world().FindFirst<PolicyAccept>(rt::World::Inactive::Include), nullptr);
}

TEST_F(PolicyAcceptTest, AStoredKeyOfAnyValueCountsAsAccepted) {
  // Stores 0 on purpose: the presence of the key decides, not its value.
  rt::Store::Current().SetInt("policy_accept", 0);
  Gate(true, true);
  Step(kFrame);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(rt::Time::TimeScale(), 1);
  Step(kFrame);
  EXPECT_EQ(world().FindFirst<PolicyAccept>(rt::World::Inactive::Include), nullptr);
}

TEST_F(PolicyAcceptTest, APopupThatCannotBeAcceptedIsReportedAndDoesNotPauseTheApp) {
  struct Row {
    const char* host;
    bool button, toggle;
    const char* error;
  };
  const Row rows[] = {
      {"NoButton", false, true,
       "PolicyAccept on \"NoButton\": the policy popup \"NoButtonPopup\" has no active Button"},
      {"NoToggle", true, false,
       "PolicyAccept on \"NoToggle\": the policy popup \"NoTogglePopup\" has no active Toggle"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.host);
    // The rows share one world, so each has a host name of its own, and Popup cannot pick up what
    // an earlier row left.
    Gate(r.button, r.toggle, r.host);
    Step(kFrame);
    EXPECT_TRUE(log.TakeError(r.error));
    // A popup that nobody can accept must leave time running, since nothing in it could ever start
    // the app again.
    EXPECT_EQ(rt::Time::TimeScale(), 1);
    Step(kFrame);
    EXPECT_EQ(Popup(r.host), nullptr);
    EXPECT_FALSE(rt::Store::Current().HasKey("policy_accept"));
  }
}

}  // namespace

namespace {

// The gate on the app's real main scene, on a fresh store.
class PolicyGateTest : public test::MainSceneFixture {
 protected:
  PolicyGateTest() { rt::Store::Install(rt::SqliteStore::Open(dataDir_.Path())); }

  bool LoadFresh() { return LoadMain(rt::Assets::Dir(), Policy::Fresh); }
  // Taps an object of the popup (names such as "policy" exist on the start screen too).
  void TapInPopup(const std::string& name) {
    rt::SceneObject* found = nullptr;
    // A std::function, because the lambda calls itself. The walk is depth first and stops going
    // down once something is found, so the first match in tree order wins.
    std::function<void(rt::SceneObject&)> visit = [&](rt::SceneObject& o) {
      if (o.Name() == name) found = &o;
      for (auto& c : o.Children())
        if (!found) visit(*c);
    };
    // Starting at the popup keeps objects of the same name on the start screen out of the search.
    visit(*Find("PolicyPopup"));
    ASSERT_NE(found, nullptr) << name;
    const auto point = rt::Input::ScreenPointOf(*found);
    ASSERT_TRUE(point) << name;
    rt::Input::PointerDown(*point);
    Frame();
    rt::Input::PointerUp(*point);
    Frame();
  }
  // A new process on the same store file.
  void Restart() {
    // The world goes first, then the process-wide state, and input and store are installed anew on
    // top. What the app still knows afterwards can only come from the file in dataDir_.
    ResetWorldForTest();
    rt::ProcessStatics::ResetAll();
    rt::Input::Install(world());
    rt::Store::Install(rt::SqliteStore::Open(dataDir_.Path()));
  }

 private:
  test::TempAssetDir dataDir_;
};

TEST_F(PolicyGateTest, AFreshStartIsHeldUntilThePolicyIsAccepted) {
  ASSERT_TRUE(LoadFresh());
  Frame();
  ASSERT_TRUE(Shown("PolicyPopup"));
  EXPECT_EQ(rt::Time::TimeScale(), 0);
  EXPECT_FALSE(Shown("yes"));
  const rt::Image& bar = *Find("Fill")->GetComponent<rt::Image>();
  const float held = bar.FillAmount();  // the first frame ran at the scale it started with
  EXPECT_LT(held, 0.01f);
  // Longer than the 2.6 seconds in which the overlay goes away once time runs, so an overlay that
  // is still there was really held.
  Run(3);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(bar.FillAmount(), held);  // the overlay's bar stands still

  TapInPopup("accept");
  EXPECT_TRUE(Shown("yes"));
  TapInPopup("accept");
  EXPECT_FALSE(Shown("yes"));
  TapInPopup("policy");  // the link works while the app is held
  ASSERT_EQ(rt::Device::RecordedUrls().size(), 1u);
  EXPECT_NE(rt::Device::RecordedUrls()[0].find("privacy"), std::string::npos);
  // Neither the ticks nor the opened link count as acceptance.
  EXPECT_FALSE(rt::Store::Current().HasKey("policy_accept"));

  TapInPopup("accept");
  TapInPopup("yes");
  EXPECT_EQ(rt::Store::Current().GetInt("policy_accept", -1), 1);
  EXPECT_EQ(rt::Time::TimeScale(), 1);
  EXPECT_EQ(Find("PolicyPopup"), nullptr);
  // The same overlay now finishes in its usual time, so loading was paused and not broken off.
  Run(2.6);
  EXPECT_FALSE(Shown("Loading"));

  Restart();
  ASSERT_TRUE(LoadFresh());
  Frame();
  EXPECT_EQ(Find("PolicyPopup"), nullptr);
  EXPECT_EQ(rt::Time::TimeScale(), 1);
}

TEST_F(PolicyGateTest, ClosingTheAppWithThePopupOpenStoresNothing) {
  ASSERT_TRUE(LoadFresh());
  Run(1);
  // Ticks but never presses the button, so the restart must bring the popup back and hold the app
  // again.
  TapInPopup("accept");
  Restart();
  EXPECT_FALSE(rt::Store::Current().HasKey("policy_accept"));
  ASSERT_TRUE(LoadFresh());
  Frame();
  EXPECT_TRUE(Shown("PolicyPopup"));
  EXPECT_EQ(rt::Time::TimeScale(), 0);
}

}  // namespace
