#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/AdsFixture.h"
#include "ads/SecondaryAdsWrapper.h"
#include "platform/core/Time.h"
#include "platform/device/SystemLanguage.h"
#include "platform/store/Store.h"

namespace {

using Ads::AdmobController;
using Ads::ShowResult;
using rt::adsim::AdsProfile;
using rt::adsim::Viewer;

class AdmobControllerTest : public test::AdsFixture {
 protected:
  // A controller of a launch that is not the first one, so the gate starts open.
  AdmobController& AddReturningController(float timeoutAds = 20, float delayAfterReward = 20) {
    rt::Store::Current().SetInt("first_launch", 1);
    return AddController([&](AdmobController& c) {
      c.timeoutAds = timeoutAds;
      c.delayAfterRewardAds = delayAfterReward;
    });
  }

  // Results given to ShowReward's callback.
  std::vector<ShowResult> results;
  AdmobController::RewardCallback Record() {
    return [this](ShowResult r) { results.push_back(r); };
  }
};

// ---- The interstitial gate

TEST_F(AdmobControllerTest, FirstLaunchKeepsTheGateClosedAndStoresTheKeyWhenItEnds) {
  AdmobController& ads = AddController();
  EXPECT_TRUE(ads.isFirstLaunch);
  Run(2);  // the interstitial has loaded
  ASSERT_TRUE(ads.interstitial && ads.interstitial->IsLoaded());
  for (double t = 2; t < 19.5; t += 2.5) {
    AdmobController::ShowInterstitial();
    EXPECT_EQ(FullScreenKind(), "") << "at " << t;
    Run(2.5);
  }
  EXPECT_FALSE(ads.timeout);
  EXPECT_FALSE(rt::Store::Current().HasKey("first_launch"));
  Run(1);  // past 20 s of game time
  EXPECT_TRUE(ads.timeout);
  EXPECT_EQ(rt::Store::Current().GetInt("first_launch"), 1);
  EXPECT_FALSE(ads.isFirstLaunch);
  AdmobController::ShowInterstitial();
  EXPECT_EQ(FullScreenKind(), "primary network · interstitial");
  EXPECT_FALSE(ads.timeout);
}

TEST_F(AdmobControllerTest, FirstLaunchPeriodStandsStillAtTimeScaleZero) {
  AdmobController& ads = AddController();
  Run(5);
  world().SetTimeScale(0);
  Run(30);
  EXPECT_FALSE(ads.timeout);
  EXPECT_FALSE(rt::Store::Current().HasKey("first_launch"));
  world().SetTimeScale(1);
  Run(15.5);
  EXPECT_TRUE(ads.timeout);
  EXPECT_TRUE(rt::Store::Current().HasKey("first_launch"));
}

TEST_F(AdmobControllerTest, AppEndingDuringTheFirstLaunchPeriodMakesTheNextStartAFirstLaunch) {
  AddController();
  Run(10);
  ResetWorldForTest();  // the store lives on, as on the device
  EXPECT_FALSE(rt::Store::Current().HasKey("first_launch"));
  rt::UiBuilder::CreateCamera(scene());
  AdmobController& again = AddController();
  EXPECT_TRUE(again.isFirstLaunch);
  EXPECT_FALSE(again.timeout);
}

TEST_F(AdmobControllerTest, EveryAttemptClosesTheGateAndAClosedGateIgnoresAttempts) {
  UseProfile([](AdsProfile& p) {
    p.primary.interstitial.fill = 0;
    p.secondary.interstitial.fill = 0;
  });
  AdmobController& ads = AddReturningController(10);
  Run(2);
  EXPECT_TRUE(ads.timeout);
  AdmobController::ShowInterstitial();  // nothing to show: the gate closes all the same
  EXPECT_FALSE(ads.timeout);
  EXPECT_EQ(FullScreenKind(), "");
  Run(6);
  EXPECT_FALSE(ads.timeout);
  AdmobController::ShowInterstitial();  // closed: does not restart the timer
  Run(4.1);
  EXPECT_TRUE(ads.timeout);
  EXPECT_GT(TakeAll(rt::LogLevel::Error, "NO_FILL"), 0);
}

TEST_F(AdmobControllerTest, RewardTimerHasItsOwnDelayAndCancelsTheInterstitialTimer) {
  AdmobController& ads = AddReturningController(20, 5);
  Frame();
  ads.RestartTimerInterstitialAd();  // 20 s
  Run(1);
  ads.RestartTimerRewardAd();  // cancels the 20 s wait, closes for 5 s
  Run(5.1);
  EXPECT_TRUE(ads.timeout);
  ads.timeout = false;
  Run(20);
  EXPECT_FALSE(ads.timeout) << "the cancelled interstitial timer opened the gate";
}

TEST_F(AdmobControllerTest, InterstitialTimerLeavesARunningRewardTimer) {
  AdmobController& ads = AddReturningController(20, 5);
  Frame();
  ads.RestartTimerRewardAd();  // 5 s
  Run(1);
  ads.RestartTimerInterstitialAd();  // 20 s, alongside
  Run(4.1);
  EXPECT_TRUE(ads.timeout) << "the reward timer ends on its own time";
  ads.timeout = false;
  Run(16);
  EXPECT_TRUE(ads.timeout) << "and the interstitial timer on its own";
}

TEST_F(AdmobControllerTest, ClosedInterstitialIsReplacedByANewOne) {
  UseProfile([](AdsProfile& p) { p.primary.interstitial.viewer = Viewer::User; });
  AdmobController& ads = AddReturningController();
  Run(2);
  auto shown = ads.interstitial;
  AdmobController::ShowInterstitial();
  EXPECT_EQ(FullScreenKind(), "primary network · interstitial");
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(FullScreenKind(), "");
  EXPECT_NE(ads.interstitial, shown);
  EXPECT_FALSE(ads.interstitial->IsLoaded());
  Run(1.1);
  EXPECT_TRUE(ads.interstitial->IsLoaded());
}

TEST_F(AdmobControllerTest, SecondaryInterstitialFillsInForAnEmptyPrimary) {
  UseProfile([](AdsProfile& p) { p.primary.interstitial.fill = 0; });
  AddReturningController();
  Run(3);  // initialised at 0.5 s, placements loaded a second later
  ASSERT_TRUE(SecondaryAdsWrapper::IsReady(AdmobController::VIDEO_PLACEMENT));
  AdmobController::ShowInterstitial();
  EXPECT_EQ(FullScreenKind(), "secondary network · interstitial");
  Run(6);  // watched to the end: the placement reloads
  EXPECT_EQ(FullScreenKind(), "");
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(AdmobController::VIDEO_PLACEMENT));
  Run(1.1);
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(AdmobController::VIDEO_PLACEMENT));
}

TEST_F(AdmobControllerTest, RussianDeviceTakesBannerAndInterstitialsFromTheSecondaryNetworkOnly) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  AdmobController& ads = AddReturningController();
  Run(3);
  EXPECT_EQ(ads.bannerView, nullptr);
  EXPECT_FALSE(Shown("PrimaryBanner"));
  EXPECT_TRUE(Shown("SecondaryBanner"));
  ASSERT_TRUE(ads.interstitial->IsLoaded());
  AdmobController::ShowInterstitial();
  EXPECT_EQ(FullScreenKind(), "secondary network · interstitial");
  Run(6);
  EXPECT_TRUE(ads.interstitial->IsLoaded()) << "the primary interstitial was never shown";
  // Rewarded advertisements still come from the primary network.
  EXPECT_TRUE(AdmobController::isRewardLoaded());
}

// ---- The banner

TEST_F(AdmobControllerTest, PrimaryBannerShowsAndHidesTheSecondaryOne) {
  AddReturningController();
  Run(1.2);
  EXPECT_TRUE(Shown("PrimaryBanner"));
  Run(25);
  EXPECT_TRUE(Shown("PrimaryBanner"));
  EXPECT_FALSE(Shown("SecondaryBanner"));
}

TEST_F(AdmobControllerTest, FailedPrimaryBannerFallsBackToTheSecondaryHalfASecondLater) {
  UseProfile([](AdsProfile& p) {
    p.primary.banner.fill = 0;
    p.secondary.banner.loadSeconds = 0;
  });
  AddReturningController();
  Run(1.1);  // the failure has reached the main thread
  EXPECT_FALSE(Shown("SecondaryBanner"));
  Run(0.55);
  EXPECT_TRUE(Shown("SecondaryBanner"));
  EXPECT_FALSE(Shown("PrimaryBanner"));
}

TEST_F(AdmobControllerTest, SlowPrimaryBannerTimesOutOnRealTime) {
  UseProfile([](AdsProfile& p) {
    p.primary.banner.loadSeconds = 30;
    p.secondary.banner.loadSeconds = 0;
  });
  AddReturningController();
  Frame();
  world().SetTimeScale(0);  // a popup: the timeout runs all the same
  Run(20.4);
  EXPECT_FALSE(Shown("SecondaryBanner"));
  Run(0.2);
  EXPECT_TRUE(Shown("SecondaryBanner"));
  Run(10);  // the primary banner loads late: it hides the secondary one and stays hidden itself
  EXPECT_FALSE(Shown("SecondaryBanner"));
  EXPECT_FALSE(Shown("PrimaryBanner"));
}

TEST_F(AdmobControllerTest, RemoveBannerAndDisableAdsTakeTheBannersDown) {
  UseProfile([](AdsProfile& p) { p.primary.banner.loadSeconds = 30; });
  AdmobController& ads = AddReturningController();
  Run(22);  // timed out: the secondary banner is up
  ASSERT_TRUE(Shown("SecondaryBanner"));
  ads.RemoveBanner();
  EXPECT_FALSE(Shown("SecondaryBanner"));
  EXPECT_NE(ads.bannerView, nullptr) << "the handle stays";
  AdmobController::DisableAds();
  EXPECT_EQ(ads.bannerView, nullptr);
  EXPECT_EQ(ads.interstitial, nullptr);
  Run(10);  // the destroyed primary banner never shows
  EXPECT_FALSE(Shown("PrimaryBanner"));
  AdmobController::ShowInterstitial();  // without a primary interstitial: the secondary one
  EXPECT_EQ(FullScreenKind(), "secondary network · interstitial");
}

// ---- Rewarded advertisements on the simulator

struct RewardCase {
  const char* name;
  Viewer viewer;
  float showFailure;
  ShowResult expected;
};

class RewardOutcomeTest : public AdmobControllerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardOutcomeTest, OneOutcomeThenAReload) {
  const RewardCase& c = GetParam();
  UseProfile([&](AdsProfile& p) {
    p.primary.rewarded.viewer = c.viewer;
    p.primary.rewarded.showFailure = c.showFailure;
  });
  AddReturningController();
  Run(1.1);
  ASSERT_TRUE(AdmobController::isRewardLoaded());
  AdmobController::ShowReward(Record());
  Run(7);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], c.expected);
  EXPECT_EQ(FullScreenKind(), "");
  EXPECT_TRUE(AdmobController::isRewardLoaded()) << "reloaded after the outcome";
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardOutcomeTest,
                         ::testing::Values(RewardCase{"Watched", Viewer::Watch, 0, ShowResult::Finished},
                                           RewardCase{"Skipped", Viewer::Skip, 0, ShowResult::Skipped},
                                           RewardCase{"ShowFails", Viewer::Watch, 1, ShowResult::Failed}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdmobControllerTest, RewardWithNothingLoadedFailsAtTheEndOfTheFrameAndReloads) {
  UseProfile([](AdsProfile& p) { p.primary.rewarded.loadSeconds = 3; });
  AdmobController& ads = AddReturningController();
  Run(1);
  ASSERT_FALSE(AdmobController::isRewardLoaded());
  AdmobController::ShowReward(Record());
  EXPECT_TRUE(results.empty());
  Frame();
  ASSERT_EQ(results, std::vector{ShowResult::Failed});
  Run(3.1);
  EXPECT_TRUE(ads.rewardedAd->IsLoaded());
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdmobControllerTest, RewardEarnedOnlyWhenTheUserWatchesToTheEnd) {
  UseProfile([](AdsProfile& p) { p.primary.rewarded.viewer = Viewer::User; });
  AddReturningController();
  Run(1.1);
  AdmobController::ShowReward(Record());
  Run(2);
  ASSERT_TRUE(TapClose());  // closed during the countdown
  Run(0.1);
  EXPECT_EQ(results, std::vector{ShowResult::Skipped});

  Run(1.1);
  AdmobController::ShowReward(Record());
  Run(5.1);
  // The reward is earned as the countdown ends, with the ad still on screen; its later close is
  // no second outcome.
  EXPECT_EQ(results, (std::vector{ShowResult::Skipped, ShowResult::Finished}));
  EXPECT_EQ(FullScreenKind(), "primary network · rewarded");
  ASSERT_TRUE(TapClose());
  Run(0.1);
  EXPECT_EQ(results.size(), 2u);
}

// ---- Focus

TEST_F(AdmobControllerTest, FocusRegainedRestoresOnlyWhatALossSavedAndNothingChangedSince) {
  AddReturningController();
  Frame();
  world().SetTimeScale(0);  // a popup is open; the window gets focus as it opens
  world().SetFocus(true);
  EXPECT_EQ(rt::Time::TimeScale(), 0) << "a gain without a loss changes nothing";

  // The popup's advertisement takes the focus; its outcome closes the popup while the app is away.
  world().SetFocus(false);
  EXPECT_EQ(AdmobController::timeScaleSave, 0);
  world().SetTimeScale(1);
  world().SetFocus(true);
  EXPECT_EQ(rt::Time::TimeScale(), 1) << "the 0 saved while the popup was open came back: frozen";

  world().SetTimeScale(0.5f);
  world().SetFocus(false);
  EXPECT_EQ(AdmobController::timeScaleSave, 0.5f);
  world().SetFocus(true);
  EXPECT_EQ(rt::Time::TimeScale(), 0.5f);

  world().SetTimeScale(0);
  world().SetFocus(true);  // that loss was restored already
  EXPECT_EQ(rt::Time::TimeScale(), 0);
}

// ---- One controller

TEST_F(AdmobControllerTest, SecondControllerRemovesItself) {
  AdmobController& first = AddReturningController();
  Frame();
  AdmobController& second = AddController();
  rt::Ref<AdmobController> secondRef(second);
  EXPECT_EQ(AdmobController::instance(), &first);
  Frame();
  EXPECT_FALSE(secondRef) << "destroyed at the end of the frame";
  EXPECT_EQ(AdmobController::instance(), &first);
  EXPECT_EQ(&first.Owner().GetScene(), &world().PersistentScene());
}

// ---- The secondary network's initialisation

TEST_F(AdmobControllerTest, SecondaryInitialisationReportsAndLoadsBothPlacements) {
  AddReturningController();
  Run(0.6);
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "initialisation complete"));
  Run(1.1);
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(AdmobController::VIDEO_PLACEMENT));
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(AdmobController::REWARDED_VIDEO_PLACEMENT));
}

TEST_F(AdmobControllerTest, SecondaryInitialisationFailureIsOneLineAndNothingLoads) {
  UseProfile([](AdsProfile& p) { p.secondary.initializes = false; });
  AddReturningController();
  Run(5);
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "initialisation failed: INTERNAL_ERROR - "));
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(AdmobController::VIDEO_PLACEMENT));
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(AdmobController::REWARDED_VIDEO_PLACEMENT));
}

}  // namespace
