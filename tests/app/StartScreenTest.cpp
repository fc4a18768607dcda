#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "kit/HUIAnimator.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/ScreenSleep.h"
#include "platform/store/Store.h"
#include "state/HPreferences.h"

namespace {

using namespace rt;
using test::ShellFixture;

constexpr float kW = 1080;  // the canvas width: the slide distance

class StartScreenTest : public ShellFixture {
 protected:
  // Creates the shell and lets the loading overlay go (it blocks nothing here, but keeps the log
  // and the timers of these cases about navigation only).
  void CreateReady() {
    options.isFakeLoading = true;
    Create();
    Frame();
  }
  bool TapSoundPlayed() { return HSound::FindHAudioSource("click") != nullptr; }
};

struct CreationRow {
  const char* name;
  bool testMode, fake;
  double hideAfter;  // < 0: never raised
};
void PrintTo(const CreationRow& row, std::ostream* os) { *os << row.name; }

class StartScreenCreation : public ShellFixture, public ::testing::WithParamInterface<CreationRow> {};

TEST_P(StartScreenCreation, InitialisesStateSetsTimeScaleAndRaisesTheOverlay) {
  const CreationRow& row = GetParam();
  options.isTestMode = row.testMode;
  options.isFakeLoading = row.fake;
  Time::SetTimeScale(0.5f);
  Create();

  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(Store::Current().HasKey("version"));
  EXPECT_EQ(Store::Current().GetInt("0_0_1"), 1);  // seeded locked
  EXPECT_EQ(Store::Current().GetInt("0_0_2", 7), 0);
  if (row.hideAfter < 0) {
    EXPECT_FALSE(overlay->Owner().ActiveSelf());
    return;
  }
  EXPECT_TRUE(overlay->Owner().ActiveSelf());
  EXPECT_EQ(overlay->timeLoading, static_cast<float>(row.hideAfter));
  Step(row.hideAfter - 0.01);
  EXPECT_TRUE(overlay->Owner().ActiveSelf());
  Step(0.02);
  EXPECT_FALSE(overlay->Owner().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Rows, StartScreenCreation,
                         ::testing::Values(CreationRow{"normal", false, false, 2.5},
                                           CreationRow{"testMode", true, false, 0.5},
                                           CreationRow{"fakeLoading", false, true, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StartScreenTest, PlaySlidesTheChooseScreenInAndTheStartScreenOut) {
  CreateReady();
  Tap(kPlay);
  // The tap frame placed the choose screen at +W; its tween ran once in that frame.
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(S(0).interactable);
  EXPECT_FALSE(S(1).interactable);
  EXPECT_GT(X(1), 0);
  EXPECT_LE(X(1), kW);

  Step(0.1);
  EXPECT_GT(X(1), 0);
  EXPECT_LT(X(1), kW);
  EXPECT_LT(X(0), 0);  // leaving to the left
  EXPECT_GT(X(0), -kW);

  Step(0.2);  // 0.3 s after the tap frame
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(S(0).GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
  EXPECT_TRUE(S(0).interactable);
  EXPECT_TRUE(Shown(1));
  EXPECT_FLOAT_EQ(X(1), 0);
  EXPECT_TRUE(S(1).interactable);
}

TEST_F(StartScreenTest, EndStepRunsAfterExactlyThreeTenthsOfGameTime) {
  CreateReady();
  start->ChangeScreen(&S(1), &S(0), 2);
  Step(0.29);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(S(1).interactable);
  Step(0.02);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(S(1).interactable);
}

TEST_F(StartScreenTest, TransitionsStandStillWhileTheTimeScaleIsZero) {
  CreateReady();
  start->ChangeScreen(&S(1), &S(0), 2);
  Step(0.1);
  const float x = X(1);
  Time::SetTimeScale(0);
  Step(1);
  Step(1);
  EXPECT_EQ(X(1), x);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(S(1).interactable);
  Time::SetTimeScale(1);
  Step(0.1);  // the frame that applies the restored scale
  Step(0.25);
  EXPECT_FALSE(Shown(0));
  EXPECT_FLOAT_EQ(X(1), 0);
}

struct SlideRow {
  const char* name;
  int show, hide, mode;
  float showFrom;     // where show is placed
  float showMidSign;  // sign of show's x half-way (0: already at 0)
  float hideMidSign;  // sign of hide's x half-way (0: stays in place)
};
void PrintTo(const SlideRow& row, std::ostream* os) { *os << row.name; }

class StartScreenSlide : public ShellFixture, public ::testing::WithParamInterface<SlideRow> {};

TEST_P(StartScreenSlide, DirectionFollowsTheScreenIndices) {
  const SlideRow& row = GetParam();
  options.isFakeLoading = true;
  Create();
  Frame();
  for (int i = 0; i < 3; ++i) S(i).Owner().SetActive(i == row.hide);
  start->ChangeScreen(&S(row.show), &S(row.hide), row.mode);
  EXPECT_EQ(X(row.show), row.showFrom);  // placed at once, before any tween ran
  EXPECT_TRUE(Shown(row.show));
  Step(0.15);
  auto sign = [](float v) { return v > 0.5f ? 1.0f : v < -0.5f ? -1.0f : 0.0f; };
  EXPECT_EQ(sign(X(row.show)), row.showMidSign);
  EXPECT_EQ(sign(X(row.hide)), row.hideMidSign);
  Step(0.2);
  EXPECT_FALSE(Shown(row.hide));
  EXPECT_EQ(X(row.hide), 0);
  EXPECT_EQ(X(row.show), 0);
  EXPECT_TRUE(S(row.show).interactable && S(row.hide).interactable);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartScreenSlide,
                         ::testing::Values(SlideRow{"slideBothForwards", 1, 0, 2, kW, 1, -1},
                                           SlideRow{"slideBothBackwards", 0, 1, 2, -kW, -1, 1},
                                           SlideRow{"slideOverForwards", 2, 1, 3, kW, 1, 0},
                                           SlideRow{"slideOverBackwards", 0, 1, 3, -kW, 0, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StartScreenTest, CrossFadeToPlayAndBackLeavesChooseOpaqueAndPlayFadedOut) {
  CreateReady();
  start->ChangeScreen(&S(1), &S(0), 0);
  Tap(kChoose);
  EXPECT_GT(S(2).Alpha(), 0.0f);  // the fade from 0 ran once in the tap frame
  EXPECT_LT(S(2).Alpha(), 0.5f);
  Step(0.15);
  EXPECT_GT(S(2).Alpha(), 0.0f);
  EXPECT_LT(S(1).Alpha(), 1.0f);
  Step(0.2);
  EXPECT_FALSE(Shown(1));
  EXPECT_EQ(S(2).Alpha(), 1.0f);
  EXPECT_EQ(S(1).Alpha(), 0.0f);  // kept until shown again

  start->Back();
  EXPECT_EQ(S(1).Alpha(), 0.0f);  // the fade in starts from 0
  Step(0.35);
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(S(1).Alpha(), 1.0f);
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(S(2).Alpha(), 0.0f);
}

TEST_F(StartScreenTest, InstantModeSwitchesAtOnceAndUnknownModesFreezeBothScreens) {
  CreateReady();
  start->ChangeScreen(&S(1), &S(0), 0);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(S(0).interactable && S(1).interactable);

  start->ChangeScreen(&S(2), &S(1), 7);
  Step(1);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_FALSE(S(1).interactable);
  EXPECT_FALSE(S(2).interactable);
}

struct BackRow {
  const char* name;
  int shown;        // the screen shown alone before Back
  bool transition;  // Back pressed right after starting the transition below
  int toShow, toHide, mode;
  bool quits;
  int shownAfter;  // the screen shown alone 0.35 s after Back
  bool tapSound;
};
void PrintTo(const BackRow& row, std::ostream* os) { *os << row.name; }

class StartScreenBack : public ShellFixture, public ::testing::WithParamInterface<BackRow> {};

TEST_P(StartScreenBack, KeyFollowsItsRulesInOrder) {
  const BackRow& row = GetParam();
  options.isFakeLoading = true;
  Create();
  Frame();
  for (int i = 0; i < 3; ++i) S(i).Owner().SetActive(i == row.shown);
  if (row.transition) start->ChangeScreen(&S(row.toShow), &S(row.toHide), row.mode);
  PressBack();
  EXPECT_EQ(world().QuitRequested(), row.quits);
  EXPECT_EQ(HSound::FindHAudioSource("click") != nullptr, row.tapSound);
  Step(0.35);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), i == row.shownAfter) << "screen " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartScreenBack,
    ::testing::Values(BackRow{"startScreenQuits", 0, false, 0, 0, 0, true, 0, false},
                      BackRow{"chooseSlidesBackToStart", 1, false, 0, 0, 0, false, 0, true},
                      BackRow{"playCrossFadesToChoose", 2, false, 0, 0, 0, false, 1, true},
                      BackRow{"nothingDuringChooseToPlay", 1, true, 2, 1, 1, false, 2, false},
                      BackRow{"nothingDuringPlayToChoose", 2, true, 1, 2, 1, false, 1, false},
                      BackRow{"quitsDuringStartToChoose", 0, true, 1, 0, 2, true, 1, false}),
    [](const auto& row) { return std::string(row.param.name); });

// Start screen and play screen both shown: Back quits and the play check still runs in that frame.
TEST_F(StartScreenTest, BackQuitsAndStillRunsThePlayScreenCheck) {
  CreateReady();
  S(2).Owner().SetActive(true);
  PressBack();
  EXPECT_TRUE(world().QuitRequested());
  EXPECT_TRUE(TapSoundPlayed());
  Step(0.35);
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
}

// The handlers and the end steps belong to the component, not to one activation: a hidden
// navigator still navigates; a destroyed one stops, and its pending end step never runs.
TEST_F(StartScreenTest, SubscriptionsAndEndStepsLastUntilTheComponentIsDestroyed) {
  CreateReady();
  start->Owner().SetActive(false);
  HButton::onClick.Publish(HButton::GetButton("play"));
  Step(0.35);
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(S(1).interactable);

  start->ChangeScreen(&S(2), &S(1), 1);
  start->Destroy();
  Frame();
  Step(0.35);
  EXPECT_TRUE(Shown(1));  // no end step: both stay shown and frozen
  EXPECT_FALSE(S(1).interactable);
  EXPECT_FALSE(S(2).interactable);

  HButton::onClick.Publish(HButton::GetButton("back_choose"));
  HPreferences::sleepEnabled().Set(true);
  Step(0.35);
  EXPECT_FALSE(Shown(0));
  EXPECT_EQ(Device::CurrentScreenSleep(), ScreenSleep::Never);
}

TEST_F(StartScreenTest, InfoOpensACopyPerTapAndInfoCloseRemovesOne) {
  CreateReady();
  Tap(kInfo);
  Tap(kInfo);
  EXPECT_EQ(InfoCount(), 2);
  for (auto& child : canvasObject().Children())
    if (child->Name() == "Info") {
      EXPECT_TRUE(child->ActiveSelf());
      EXPECT_EQ(child->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
      EXPECT_EQ(child->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    }
  Tap(kInfoClose);  // the popups lie on top of the start screen
  Frame();
  EXPECT_EQ(InfoCount(), 1);
  Tap(kInfoClose);
  Frame();
  EXPECT_EQ(InfoCount(), 0);
  HButton::onClick.Publish(HButton::GetButton("info_close"));  // none left: nothing happens
  Frame();
  EXPECT_EQ(InfoCount(), 0);
}

TEST_F(StartScreenTest, MoreAndPolicyOpenThePublisherAddresses) {
  CreateReady();
  Tap(kMore);
  Tap(kPolicy);
  EXPECT_EQ(Device::RecordedUrls(), (std::vector<std::string>{"market://search?q=pub:Hollowbrook",
                                                              "https://example.org/illusions/privacy"}));
}

TEST_F(StartScreenTest, AnUnmatchedAccountStillGivesTheFirstAccountsLinks) {
  options.accounts = {AccountBase::Accounts(static_cast<AccountBase::AccountName>(3),
                                            {"p", "Other", "#t", "w", "https://example.org/other"})};
  CreateReady();
  Tap(kMore);
  EXPECT_TRUE(log.TakeError("Не заданн аккаунт"));
  EXPECT_EQ(Device::RecordedUrls(), (std::vector<std::string>{"market://search?q=pub:Other"}));
}

TEST_F(StartScreenTest, SleepPreferenceDrivesTheScreenSleep) {
  CreateReady();
  EXPECT_EQ(Device::CurrentScreenSleep(), ScreenSleep::Never);  // off by default: never sleeps
  HPreferences::sleepEnabled().Set(true);
  EXPECT_EQ(Device::CurrentScreenSleep(), ScreenSleep::FollowSystem);
  HPreferences::sleepEnabled().Set(false);
  EXPECT_EQ(Device::CurrentScreenSleep(), ScreenSleep::Never);
}

TEST_F(StartScreenTest, HoldingCheatButtonFiveSecondsUnlocksEverything) {
  CreateReady();
  ASSERT_FALSE(setting->GetOpenItem(0, 0, 1));
  Input::PointerDown(Screen(kCheat));
  Frame();
  Step(4.9);
  EXPECT_FALSE(setting->GetOpenItem(0, 0, 1));
  EXPECT_FALSE(TapSoundPlayed());
  Step(0.2);
  EXPECT_TRUE(setting->isGodMode);
  EXPECT_TRUE(setting->GetOpenItem(0, 0, 1));
  EXPECT_TRUE(TapSoundPlayed());
}

TEST_F(StartScreenTest, ReleasingCheatButtonEarlyEndsTheHiddenControl) {
  CreateReady();
  Input::PointerDown(Screen(kCheat));
  Frame();
  Step(4);
  Input::PointerUp(Screen(kCheat));
  Frame();
  Step(2);
  EXPECT_FALSE(setting->isGodMode);
  Input::PointerDown(Screen(kCheat));  // a second press does nothing any more
  Frame();
  Step(6);
  EXPECT_FALSE(setting->isGodMode);
  EXPECT_FALSE(TapSoundPlayed());
}

TEST_F(StartScreenTest, ShowingStartOrChooseResetsAndPlaysItsAnimators) {
  CreateReady();
  auto addAnimator = [&](int screen, const char* name) -> HUIAnimator& {
    Image& image = AddImage(S(screen).Owner(), std::string(name) + "Anim", {50, 50}, {300, 300});
    image.raycastTarget = false;
    auto& animator = image.Owner().AddComponent<HUIAnimator>();
    animator.nameAnimator = name;
    animator.stateList = {
        HUIAnimator::State(0.2f, {300, 600}, {1, 1, 1}, Color::White(), Ease::Linear, true, {}),
        HUIAnimator::State(0.2f, {300, 300}, {1, 1, 1}, Color::White(), Ease::Linear, true, {})};
    return animator;
  };
  HUIAnimator& startAnim = addAnimator(0, "start");
  HUIAnimator& chooseAnim = addAnimator(1, "choose");
  startAnim.state.Set(1);
  Step(0.5);

  start->ChangeScreen(&S(1), &S(0), 2);
  EXPECT_EQ(chooseAnim.state.Value(), 0);
  EXPECT_EQ(startAnim.state.Value(), 1);  // only the shown screen's animators
  Step(0.29);
  EXPECT_EQ(chooseAnim.state.Value(), 0);
  Step(0.02);
  EXPECT_EQ(chooseAnim.state.Value(), 1);

  start->ChangeScreen(&S(0), &S(1), 3);
  EXPECT_EQ(startAnim.state.Value(), 0);
  EXPECT_EQ(startAnim.rectTrans->AnchoredPosition(), glm::vec2(300, 600));  // entry 0 at once
  Step(0.31);
  EXPECT_EQ(startAnim.state.Value(), 1);
}

TEST_F(StartScreenTest, CheatButtonInactiveOnCreationGivesNoHiddenControl) {
  options.cheatButtonActive = false;  // shown only after the StartScreen's creation
  CreateReady();
  Input::PointerDown(Screen(kCheat));
  Frame();
  Step(6);
  EXPECT_FALSE(setting->isGodMode);
  EXPECT_FALSE(TapSoundPlayed());
}

TEST_F(StartScreenTest, CheatButtonWithoutAnImageIsReportedAndLeftOff) {
  options.cheatButton = false;
  options.isFakeLoading = true;
  canvasObject().CreateChild("cheatBtn");  // an object by that name, but nothing to press
  Create();
  EXPECT_TRUE(log.TakeError("StartScreen on \"Navigator\": the object \"cheatBtn\" has no Image"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Bad authoring: one clear error on creation, and navigation that does nothing instead of failing.
TEST_F(StartScreenTest, TooFewScreensAreReportedOnceAndNavigationStaysOff) {
  options.screens = 2;
  CreateReady();
  EXPECT_TRUE(log.TakeError("StartScreen on \"Navigator\": field \"screenGroup\" holds 2 screen(s)"));
  Tap(kPlay);
  PressBack();
  start->Back();
  Step(0.5);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(world().QuitRequested());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartScreenTest, MissingInfoTemplateIsReportedAndInfoDoesNothing) {
  options.infoTemplate = false;
  CreateReady();
  EXPECT_TRUE(log.TakeError("StartScreen on \"Navigator\": field \"infoTemplate\" is not set"));
  Tap(kInfo);
  EXPECT_EQ(InfoCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartScreenTest, EmptyAccountListIsReportedAndOpensNothing) {
  options.accounts.clear();
  CreateReady();
  Tap(kMore);
  Tap(kPolicy);
  EXPECT_TRUE(log.TakeError("\"accounts\" is empty"));
  EXPECT_TRUE(log.TakeError("\"accounts\" is empty"));
  while (log.TakeError("Не заданн аккаунт")) {
  }
  EXPECT_TRUE(Device::RecordedUrls().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(StartScreenTest, ShortAccountIsReportedNamingTheEntry) {
  options.accounts = {AccountBase::Accounts(AccountBase::AccountName::Hollowbrook, {"p", "Pub"})};
  CreateReady();
  Tap(kMore);
  Tap(kPolicy);
  EXPECT_TRUE(log.TakeError("has no entry 4 in \"accounts[].value\""));
  EXPECT_EQ(Device::RecordedUrls(), (std::vector<std::string>{"market://search?q=pub:Pub"}));
}

TEST_F(StartScreenTest, InstFindsTheFirstStartScreenTemplatesIncluded) {
  SceneObject& stored = world().CreateTemplate("Stored");
  StartScreen& inTemplate = stored.AddComponent<StartScreen>();
  EXPECT_EQ(StartScreen::Inst(), &inTemplate);
  CreateReady();
  EXPECT_EQ(StartScreen::Inst(), &inTemplate);  // cached while it lives
}

}  // namespace
