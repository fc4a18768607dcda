// The carousel and the play screen on the app's real main scene, driven as a user drives them.

#include <gtest/gtest.h>

#include <string>

#include "app/MainSceneFixture.h"
#include "illusions/GameMode.h"
#include "illusions/HRoundChooser.h"
#include "kit/HButton.h"
#include "kit/HButtonLock.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/store/Store.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "state/HPreferences.h"
#include "state/Setting.h"

namespace {

class IllusionFlowsTest : public test::MainSceneFixture {
 protected:
  void SetUp() override {
    // No advertisement comes between the screens: these flows are about the carousel and the play screen.
    rt::adsim::AdsProfile offline;
    offline.primary.banner.fill = offline.primary.interstitial.fill = offline.primary.rewarded.fill = 0;
    offline.secondary.initializes = false;
    rt::adsim::SetAdsProfile(offline);
    rt::Store::Current().SetInt("policy_accept", 1);  // a returning user: no policy gate
    ASSERT_TRUE(LoadMain());
    Run(2.6);  // the loading overlay
    // These flows are about the carousel and the play screen: every card is open (god mode), so a
    // locked card's button asks nothing here. The locks have flows of their own.
    Setting::Inst()->OnLockAllItem();
    HButton::onClick.AsObservable()
        .Subscribe([this](const rt::Ref<HButton>& b) {
          if (b && b->nameObject == "choose") ++chooseTaps;
        })
        .Forever();
    ASSERT_TRUE(Tap("play"));
    Run(1);
    ASSERT_TRUE(Shown("Choose"));
    chooser = HRoundChooser::Inst();
    ASSERT_NE(chooser, nullptr);
    ASSERT_GE(chooser->elements.size(), 3u);
  }

  rt::SceneObject& Card(int i) { return chooser->elements[static_cast<std::size_t>(i)].rect->Owner(); }
  rt::SceneObject& ChooseButton(int i) { return Card(i).GetTransform().Find("choose")->Owner(); }
  glm::vec2 PointOf(const rt::SceneObject& o) { return rt::Input::ScreenPointOf(o).value_or(glm::vec2(-1)); }
  void TapAt(glm::vec2 point) {
    rt::Input::PointerDown(point);
    Frame();
    rt::Input::PointerUp(point);
    Frame();
  }

  // Press at `from`, move there by `by` over `frames` frames, release.
  void Drag(glm::vec2 from, glm::vec2 by, int frames) {
    rt::Input::PointerDown(from);
    Frame();
    for (int i = 1; i <= frames; ++i) {
      rt::Input::PointerMove(from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      Frame();
    }
    rt::Input::PointerUp(from + by);
    Frame();
  }

  // Exactly one card centred, at alpha 1 and scale 1, and it is the one scrollRangeInt names.
  void ExpectSettled() {
    const float w = chooser->SlotWidth();
    const float x = chooser->contentTrans->GetTransform().LocalPosition().x;
    EXPECT_NEAR(x, -static_cast<float>(chooser->scrollInt) * w, 1e-2);
    int centred = 0;
    for (std::size_t i = 0; i < chooser->elements.size(); ++i) {
      const auto& e = chooser->elements[i];
      if (e.canvasGroup->Alpha() > 0.999f && e.rect->GetTransform().LocalScale().x > 0.999f) {
        ++centred;
        EXPECT_EQ(static_cast<int>(i), chooser->scrollRangeInt);
      }
    }
    EXPECT_EQ(centred, 1);
  }

  void OpenPlay() {
    // An interstitial of the last screen change (once the first-launch period is over) is closed
    // first, as a user would.
    if (rt::adsim::AdSimHost::Get().IsShowingFullScreen()) {
      rt::adsim::AdSimHost::Get().CloseFullScreen();
      Frame();
    }
    TapAt(PointOf(ChooseButton(chooser->scrollRangeInt)));
    Run(0.4);
    ASSERT_TRUE(Shown("Play"));
  }
  std::string TimerText() { return Find("Timer")->GetComponent<rt::Text>()->GetText(); }
  int ShownIllusions(int* which = nullptr) {
    int count = 0;
    const auto& list = GameMode::Inst()->illusionList;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->ActiveInHierarchy()) {
        ++count;
        if (which) *which = static_cast<int>(i);
      }
    return count;
  }

  HRoundChooser* chooser = nullptr;
  int chooseTaps = 0;
};

TEST_F(IllusionFlowsTest, DragAndReleaseSettlesOnOneCentredCard) {
  ExpectSettled();
  EXPECT_EQ(chooser->scrollRangeInt, 0);
  const glm::vec2 start = PointOf(Card(0)) + glm::vec2(0, 150);  // on the card, off its button
  struct Row {
    const char* name;
    float by;  // screen pixels, along x
    int frames;
  };
  const Row rows[] = {
      {"slow drag left by half a slot", -0.5f, 30},
      {"fast fling left", -0.8f, 4},
      {"fast fling right", 1.2f, 3},
      {"tiny nudge", 0.05f, 2},
  };
  const float slot = PointOf(Card(1)).x - PointOf(Card(0)).x;  // screen pixels, at rest
  ASSERT_GT(slot, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Drag(start, {row.by * slot, 0}, row.frames);
    Run(5);
    ExpectSettled();
  }
  EXPECT_EQ(chooseTaps, 0);
}

TEST_F(IllusionFlowsTest, TapOnTheCentredButtonChoosesButADragFromItDoesNot) {
  const glm::vec2 button = PointOf(ChooseButton(0));
  const int before = chooser->scrollInt;
  Drag(button, {-300, 0}, 10);
  Run(5);
  EXPECT_EQ(chooseTaps, 0);
  EXPECT_NE(chooser->scrollInt, before);  // the ring followed the drag from the button
  EXPECT_TRUE(Shown("Choose"));
  ExpectSettled();

  const int centred = chooser->scrollRangeInt;
  TapAt(PointOf(ChooseButton(centred)));
  EXPECT_EQ(chooseTaps, 1);
  Run(0.4);
  ASSERT_TRUE(Shown("Play"));
  int shown = -1;
  EXPECT_EQ(ShownIllusions(&shown), 1);
  EXPECT_EQ(shown, centred);
  EXPECT_EQ(Setting::Inst()->choose, centred);
}

TEST_F(IllusionFlowsTest, CountdownFromThirtyReturnsAtZero) {
  OpenPlay();
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_EQ(TimerText(), "30");
  Run(12);
  EXPECT_EQ(TimerText(), "18");
  Run(17.5);
  EXPECT_TRUE(Shown("Play"));
  Run(0.6);
  EXPECT_EQ(TimerText(), "0");
  EXPECT_EQ(ShownIllusions(), 0);
  Run(0.4);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Shown("Play"));
}

TEST_F(IllusionFlowsTest, BackPlayReturnsOnceAfterManyVisitsAndEachOpeningStartsAtThirty) {
  // The choose screen's lock buttons listen on the bus while it is shown; on the play screen they
  // are inactive, and only the back_play listener is added.
  const std::size_t lockButtons = world().FindAll<HButtonLock>(rt::World::Inactive::Skip).size();
  const std::size_t listeners = HButton::onClick.SubscriberCount() - lockButtons;
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    OpenPlay();
    EXPECT_EQ(TimerText(), "30");
    EXPECT_EQ(HButton::onClick.SubscriberCount(), listeners + 1);  // one back_play listener
    Run(18);
    EXPECT_EQ(TimerText(), "12");
    ASSERT_TRUE(Tap("back_play"));
    EXPECT_EQ(ShownIllusions(), 0);
    Run(0.4);
    EXPECT_TRUE(Shown("Choose"));
    EXPECT_FALSE(Shown("Play"));
    EXPECT_EQ(HButton::onClick.SubscriberCount(), listeners + lockButtons);
  }
  Run(30);  // no countdown left behind returns or changes anything
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_TRUE(Screen("Choose").interactable);
}

TEST_F(IllusionFlowsTest, WithTheTimerOffThePlayScreenStays) {
  HPreferences::timerEnabled().Set(false);
  OpenPlay();
  EXPECT_FALSE(Shown("Timer"));
  Run(35);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_EQ(ShownIllusions(), 1);
  ASSERT_TRUE(Tap("back_play"));
  Run(0.4);
  EXPECT_TRUE(Shown("Choose"));
}

TEST_F(IllusionFlowsTest, NoIllusionForACardPastTheList) {
  const rt::Ref<rt::SceneObject> first = GameMode::Inst()->illusionList.at(0);
  GameMode::Inst()->illusionList.resize(1);
  Drag(PointOf(Card(0)) + glm::vec2(0, 150), {-200, 0}, 10);
  Run(5);
  ASSERT_NE(chooser->scrollRangeInt, 0);
  OpenPlay();
  EXPECT_EQ(ShownIllusions(), 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace
