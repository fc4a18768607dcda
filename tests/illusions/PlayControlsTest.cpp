// The play screen's controls on the app's real main scene, driven as a viewer drives them: next
// and previous (onto a locked card too), speed, why it works, reveal, hiding the controls, the
// aftereffect test with its stored chart, less motion and the safety notice.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/MainSceneFixture.h"
#include "illusions/AftereffectLog.h"
#include "illusions/GameMode.h"
#include "illusions/HRoundChooser.h"
#include "illusions/MotionSpeed.h"
#include "kit/HButtonLock.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/core/ProcessStatics.h"
#include "platform/device/SystemLanguage.h"
#include "platform/store/Store.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/HPreferences.h"
#include "state/Setting.h"

namespace {

constexpr int kSpiral = 0, kTunnel = 1, kFraser = 5, kCafe = 7;

class PlayControlsTest : public test::MainSceneFixture {
 protected:
  void SetUp() override {
    rt::adsim::AdsProfile offline;  // no advertisement comes between the screens
    offline.primary.banner.fill = offline.primary.interstitial.fill = offline.primary.rewarded.fill = 0;
    offline.secondary.initializes = false;
    rt::adsim::SetAdsProfile(offline);
  }
  // Past the loading overlay to the choose screen, then into the play screen on card 0.
  void OpenSpiral() {
    ASSERT_TRUE(LoadMain());
    Run(2.6);
    ASSERT_TRUE(Tap("play"));
    Run(1);
    ASSERT_TRUE(Tap(CentredChoose()));
    Run(0.4);
    ASSERT_TRUE(Shown("Play"));
  }
  int ShownIllusion() { return GameMode::Inst()->Shown(); }
  // A part of the play screen's controls, by its path under Canvas/Play/Controls.
  bool ControlShown(const std::string& path) {
    const rt::Transform* t = Find("Controls")->GetTransform().Find(path);
    return t && t->Owner().ActiveInHierarchy();
  }
  std::string Illusion(int i) { return GameMode::Inst()->illusionList[static_cast<std::size_t>(i)]->Name(); }
  rt::SceneObject* Part(int illusion, const std::string& path) {
    rt::Transform* t =
        GameMode::Inst()->illusionList[static_cast<std::size_t>(illusion)]->GetTransform().Find(path);
    return t ? &t->Owner() : nullptr;
  }
  std::string TextOf(const std::string& name) { return Find(name)->GetComponent<rt::Text>()->GetText(); }
  // The text of `child` under the object `parent` (names such as "Message" and "Body" recur).
  std::string TextUnder(const std::string& parent, const std::string& child) {
    return Find(parent)->GetTransform().Find(child)->Owner().GetComponent<rt::Text>()->GetText();
  }
  float SpiralAngle() { return Part(kSpiral, "Picture")->GetTransform().LocalEulerAngles().z; }
  // A press on the picture moved by `by` canvas units (y down) over a few frames.
  void Swipe(glm::vec2 by) {
    const glm::vec2 from(540, 900);  // screen pixels of the reference 1080 x 1920 screen, y up
    rt::Input::PointerDown(from);
    Frame();
    for (int i = 1; i <= 6; ++i) {
      rt::Input::PointerMove(from + glm::vec2(by.x, -by.y) * (i / 6.0f));
      Frame();
    }
    rt::Input::PointerUp(from + glm::vec2(by.x, -by.y));
    Frame();
  }
  void TapPicture() { Swipe({0, 0}); }
  void Go(int step) {
    ASSERT_TRUE(Tap(step > 0 ? "play_next" : "play_prev"));
    Frame();
  }
};

TEST_F(PlayControlsTest, NextAndPreviousWrapAndALockedNeighbourShowsItsOfferNeverTheIllusion) {
  OpenSpiral();
  const int last = static_cast<int>(GameMode::Inst()->illusionList.size()) - 1;
  auto locked = [](int i) { return Setting::Inst()->GetCostItem(Setting::ItemKey(0, 0, i)) != 0; };
  int lockedBefore = last;  // the locked card met first going back across the wrap
  while (lockedBefore > 0 && !locked(lockedBefore)) --lockedBefore;
  ASSERT_GT(lockedBefore, 0);
  Run(10);
  Go(+1);
  EXPECT_EQ(ShownIllusion(), kTunnel);
  EXPECT_EQ(TextOf("Timer"), "30");  // the countdown starts again for the new illusion
  EXPECT_EQ(HRoundChooser::Inst()->scrollRangeInt, kTunnel);
  Go(-1);
  for (int i = last; i >= lockedBefore; --i) {  // across the wrap, on to the locked card
    Go(-1);
    if (i > lockedBefore) {
      EXPECT_EQ(ShownIllusion(), i);
    }
  }
  EXPECT_EQ(ShownIllusion(), -1);
  EXPECT_FALSE(Find(Illusion(lockedBefore))->ActiveSelf());
  EXPECT_TRUE(ControlShown("Locked"));
  EXPECT_TRUE(ControlShown("Locked/play_unlock/Padlock") || ControlShown("Locked/play_unlock/Badge"));
  EXPECT_FALSE(Shown("Timer"));
  EXPECT_EQ(Setting::Inst()->choose, lockedBefore);
  EXPECT_EQ(HRoundChooser::Inst()->scrollRangeInt, lockedBefore);
  // The plate's button offers the unlock through the same popup as the card.
  ASSERT_TRUE(Tap("play_unlock"));
  Run(0.2);
  EXPECT_TRUE(Shown("AdsPopup"));
  ASSERT_TRUE(Tap("ads_no"));
  Run(0.2);
  // Once the card is open, the plate lets the tap through and the illusion shows.
  Setting::Inst()->OnLockSaveItem(Setting::ItemKey(0, 0, lockedBefore), true);
  ASSERT_TRUE(Tap("play_unlock"));
  EXPECT_EQ(ShownIllusion(), lockedBefore);
  EXPECT_FALSE(ControlShown("Locked"));
  // Swipes: left is next, right is previous; a diagonal drag is neither.
  Setting::Inst()->OnLockAllItem();
  Swipe({-400, 0});
  EXPECT_EQ(ShownIllusion(), lockedBefore + 1);
  Swipe({400, 0});
  EXPECT_EQ(ShownIllusion(), lockedBefore);
  Swipe({-300, 300});
  EXPECT_EQ(ShownIllusion(), lockedBefore);
  // Back to the choose screen: the carousel is centred on the last illusion shown.
  ASSERT_TRUE(Tap("back_play"));
  Run(0.5);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_EQ(HRoundChooser::Inst()->scrollRangeInt, lockedBefore);
}

TEST_F(PlayControlsTest, RevealShowsTheTruthWhileHeldAndTheIllusionAgainOnRelease) {
  OpenSpiral();
  Setting::Inst()->OnLockAllItem();  // every card open: next goes through all of them
  EXPECT_FALSE(Shown("reveal"));     // the spiral has nothing to reveal
  struct Row {
    int illusion;
    const char* shown;   // a part shown only while held
    const char* hidden;  // a part hidden while held, or null
  };
  for (const Row row : {Row{kFraser, "Picture/Truth", nullptr}, Row{kCafe, "Truth", "Mortar"}}) {
    SCOPED_TRACE(Illusion(row.illusion));
    for (int i = 0; i < 40 && ShownIllusion() != row.illusion; ++i) Go(+1);
    ASSERT_EQ(ShownIllusion(), row.illusion);
    ASSERT_TRUE(Shown("reveal"));
    const auto point = rt::Input::ScreenPointOf(*Find("reveal"));
    ASSERT_TRUE(point);
    rt::Input::PointerDown(*point);
    Run(0.5);
    EXPECT_TRUE(Part(row.illusion, row.shown)->ActiveInHierarchy());
    if (row.hidden) {
      EXPECT_FALSE(Part(row.illusion, row.hidden)->ActiveSelf());
    }
    rt::Input::PointerUp(*point);
    Frame();
    EXPECT_FALSE(Part(row.illusion, row.shown)->ActiveSelf());
    if (row.hidden) {
      EXPECT_TRUE(Part(row.illusion, row.hidden)->ActiveSelf());
    }
  }
}

TEST_F(PlayControlsTest, StopHaltsTheDriversAndTheCountdownAndATapRecordsAndResumesWithoutAJump) {
  OpenSpiral();
  Run(2);
  ASSERT_TRUE(Tap("play_stop"));
  const float stoppedAt = SpiralAngle();
  const std::string timer = TextOf("Timer");
  Run(3);
  EXPECT_FLOAT_EQ(SpiralAngle(), stoppedAt);
  EXPECT_EQ(TextOf("Timer"), timer);
  EXPECT_FALSE(ControlShown("Bar"));  // the status takes its place
  EXPECT_TRUE(ControlShown("Status"));
  TapPicture();
  const std::vector<float> stored = illusions::AftereffectLog::Load("Spiral");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NEAR(stored[0], 3.1, 0.1);
  EXPECT_TRUE(ControlShown("Chart"));
  EXPECT_TRUE(ControlShown("Chart/Bars/Bar0"));
  EXPECT_FALSE(ControlShown("Chart/Bars/Bar1"));
  // Resumed from where it stood: a frame's turn (100 degrees a second at speed 1), not a jump.
  const float resumed = SpiralAngle();
  Frame();
  EXPECT_LT(std::abs(std::remainder(SpiralAngle() - resumed, 360.0f)), 100.0f / 60 * 1.5f);
  EXPECT_LT(std::abs(std::remainder(resumed - stoppedAt, 360.0f)), 100.0f / 60 * 4);
  Run(1);
  EXPECT_NE(TextOf("Timer"), timer);  // the countdown runs on
}

TEST_F(PlayControlsTest, TooQuickOrTooLongIsNotRecordedAndTheScreenSaysSo) {
  OpenSpiral();
  ASSERT_TRUE(Tap("play_stop"));
  TapPicture();  // a few frames after the stop: under 0.3 s
  EXPECT_TRUE(ControlShown("Status"));
  EXPECT_EQ(TextUnder("Status", "StatusText"), "Tapped under 0.3 s after the stop: not recorded");
  ASSERT_TRUE(Tap("play_stop"));
  Run(61);
  EXPECT_EQ(TextUnder("Status", "StatusText"), "Stopped for over a minute: not recorded");
  EXPECT_TRUE(ControlShown("Bar"));  // the stop ended by itself
  EXPECT_FALSE(rt::Store::Current().HasKey(illusions::AftereffectLog::Key("Spiral")));
}

TEST_F(PlayControlsTest, TheChartShowsTheStoredLastTenWithTheirMedian) {
  // As a restart finds them: eleven stored, of which the last ten count.
  rt::Store::Current().SetString(illusions::AftereffectLog::Key("Spiral"), "9 1 2 3 4 5 6 7 8 9 10");
  OpenSpiral();
  ASSERT_TRUE(Tap("play_stop"));
  Run(4);
  TapPicture();
  const std::vector<float> stored = illusions::AftereffectLog::Load("Spiral");
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_FLOAT_EQ(stored.front(), 2);
  EXPECT_NEAR(stored.back(), 4.1, 0.1);
  EXPECT_EQ(TextUnder("Chart", "Label"), "Your tests: 10 · median 5.5 s");
  // Bars on one scale, the longest (10 s) full height; the line at the median.
  auto* bars = Find("Bars")->GetComponent<rt::UiRect>();
  const float full =
      Find("Chart")->GetTransform().Find("Bars/Bar8")->Owner().GetComponent<rt::UiRect>()->SizeDelta().y;
  EXPECT_NEAR(
      Find("Chart")->GetTransform().Find("Bars/Bar0")->Owner().GetComponent<rt::UiRect>()->SizeDelta().y,
      full * 2 / 10, 0.01);
  EXPECT_NEAR(Find("Median")->GetComponent<rt::UiRect>()->AnchoredPosition().y, full * 5.5f / 10, 0.01);
  EXPECT_LE(full, bars->Size().y);
}

TEST_F(PlayControlsTest, ATapOnThePictureHidesEveryControlAndTextAndAnotherBringsThemBack) {
  OpenSpiral();
  const char* parts[] = {"Controls/Bar", "Controls/Arrows", "back_play", "sound", "Timer"};
  auto shown = [this](const std::string& path) {
    return Find("Play")->GetTransform().Find(path)->Owner().ActiveInHierarchy();
  };
  TapPicture();
  for (const char* p : parts) EXPECT_FALSE(shown(p)) << p;
  EXPECT_FALSE(Part(kSpiral, "Name")->ActiveSelf());
  EXPECT_FALSE(Part(kSpiral, "Hint")->ActiveSelf());
  TapPicture();
  for (const char* p : parts) EXPECT_TRUE(shown(p)) << p;
  EXPECT_TRUE(Part(kSpiral, "Name")->ActiveSelf());
}

TEST_F(PlayControlsTest, SpeedStepsWithinTheSlidersBoundsAndIsStoredAndShownOnTheChooseScreen) {
  OpenSpiral();
  HPreferences::speedMain().Set(1.75f);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap("play_faster"));
  EXPECT_FLOAT_EQ(rt::Store::Current().GetFloat("SpeedMain"), 2);
  EXPECT_EQ(TextOf("Speed"), "2x");
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(Tap("play_slower"));
  EXPECT_FLOAT_EQ(rt::Store::Current().GetFloat("SpeedMain"), 0.25f);
  ASSERT_TRUE(Tap("play_faster"));
  // At once: the spiral turns at 0.5 x 100 degrees a second.
  const float before = SpiralAngle();
  Run(1);
  EXPECT_NEAR(std::abs(std::remainder(SpiralAngle() - before, 360.0f)), 50, 2);
  ASSERT_TRUE(Tap("back_play"));
  Run(0.5);
  EXPECT_EQ(TextOf("SpeedValue"), "0.5x");
  Run(0.5);
  EXPECT_FLOAT_EQ(HPreferences::speedMain().Value(), 0.5f);  // the slider keeps it
}

TEST_F(PlayControlsTest, WhyItWorksOpensOnTheSimpleLevelThenTheMechanism) {
  OpenSpiral();
  ASSERT_TRUE(Tap("play_why"));
  EXPECT_TRUE(ControlShown("Why"));
  EXPECT_EQ(TextUnder("Controls", "Why/Body"), Part(kSpiral, "Why")->GetComponent<rt::Text>()->GetText());
  ASSERT_TRUE(Tap("play_why_more"));
  EXPECT_EQ(TextUnder("Controls", "Why/Body"),
            Part(kSpiral, "Mechanism")->GetComponent<rt::Text>()->GetText());
  EXPECT_FALSE(Shown("play_why_more"));
  ASSERT_TRUE(Tap("play_why_close"));
  EXPECT_FALSE(ControlShown("Why"));
}

TEST_F(PlayControlsTest, EveryIllusionsWhyAndMechanismFitThePanelInBothLanguages) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    ResetWorldForTest();
    rt::ProcessStatics::ResetAll();
    rt::Input::Install(world());
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    OpenSpiral();
    Setting::Inst()->OnLockAllItem();
    const rt::Text* body =
        Find("Controls")->GetTransform().Find("Why/Body")->Owner().GetComponent<rt::Text>();
    const glm::vec2 box = body->Owner().GetComponent<rt::UiRect>()->Size();
    int withWhy = 0;
    for (std::size_t i = 0; i < GameMode::Inst()->illusionList.size(); ++i, Go(+1)) {
      SCOPED_TRACE(Illusion(ShownIllusion()));
      if (!Part(ShownIllusion(), "Why")) continue;
      ++withWhy;
      for (const char* level : {"play_why", "play_why_more"}) {
        ASSERT_TRUE(Tap(level));
        const char* source = std::string(level) == "play_why" ? "Why" : "Mechanism";
        const std::string english = Part(ShownIllusion(), source)->GetComponent<rt::Text>()->GetText();
        EXPECT_EQ(body->GetText() == english, std::string(language) == "en");  // translated in Russian
        const glm::vec2 needed = body->PreferredSize();
        EXPECT_LE(needed.y, box.y + 0.5f) << level << ": " << body->GetText();
        EXPECT_LE(needed.x, box.x + 0.5f) << level << ": " << body->GetText();
      }
      ASSERT_TRUE(Tap("play_why_close"));
    }
    EXPECT_EQ(withWhy, static_cast<int>(GameMode::Inst()->illusionList.size()));
  }
}

TEST_F(PlayControlsTest, LessMotionOpensStillEasesInOverTwoSecondsAtHalfTheTopSpeed) {
  HPreferences::reduceMotion().Set(true);
  HPreferences::speedMain().Set(2);
  OpenSpiral();  // 0.4 s ago
  // Eased in linearly from a still frame: 0.4 s into the 2 s ease, about a fifth of the speed.
  EXPECT_NEAR(illusions::CurrentModeration().factor, 0.2f, 0.03f);
  float before = SpiralAngle();
  Run(0.1);
  EXPECT_NEAR(std::abs(std::remainder(SpiralAngle() - before, 360.0f)), 0.1 * 100 * 0.225, 0.6);
  Run(2);
  EXPECT_FLOAT_EQ(illusions::CurrentModeration().factor, 1);
  // Then at the capped speed 1 (the spiral's 100 degrees a second), not the chosen 2.
  before = SpiralAngle();
  Run(1);
  EXPECT_NEAR(std::abs(std::remainder(SpiralAngle() - before, 360.0f)), 100, 2);
  // The next illusion opens still again.
  Go(+1);
  EXPECT_LT(illusions::CurrentModeration().factor, 0.02f);
  ASSERT_TRUE(Tap("back_play"));
  Run(0.5);
  EXPECT_FALSE(illusions::CurrentModeration().on);  // no moderation outside the play screen
}

TEST_F(PlayControlsTest, TheSafetyNoticeHoldsTheFirstIllusionUntilTappedAndIsStored) {
  ASSERT_TRUE(LoadMain());
  rt::Store::Current().DeleteKey("safety_notice");  // a viewer who has not read it yet
  Run(2.6);
  ASSERT_TRUE(Tap("play"));
  Run(1);
  ASSERT_TRUE(Tap(CentredChoose()));
  Run(0.4);
  EXPECT_TRUE(ControlShown("Safety"));
  const float held = SpiralAngle();
  Run(5);
  EXPECT_FLOAT_EQ(SpiralAngle(), held);
  EXPECT_EQ(TextOf("Timer"), "30");
  ASSERT_TRUE(Tap("back_play"));  // leaving does not accept it
  Run(0.5);
  EXPECT_FALSE(rt::Store::Current().HasKey("safety_notice"));
  ASSERT_TRUE(Tap(CentredChoose()));
  Run(0.4);
  EXPECT_TRUE(ControlShown("Safety"));
  ASSERT_TRUE(Tap("notice_accept"));
  EXPECT_FALSE(ControlShown("Safety"));
  EXPECT_EQ(rt::Store::Current().GetInt("safety_notice"), 1);
  Run(1);
  EXPECT_NE(TextOf("Timer"), "30");
}

TEST_F(PlayControlsTest, AfterFiveMinutesOfWatchingABreakIsSuggestedOncePerRun) {
  HPreferences::timerEnabled().Set(false);
  OpenSpiral();
  Run(299);
  EXPECT_FALSE(Shown("Toast"));
  Run(2);
  EXPECT_TRUE(Shown("Toast"));
  EXPECT_EQ(TextUnder("Toast", "Message"), "You have been watching for 5 minutes.\nTime for a short break?");
}

}  // namespace
