#include "ads/SecondaryAdsWrapper.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/AdsFixture.h"
#include "platform/ads_sdk/SecondaryAds.h"

namespace {

using Ads::ShowResult;
using rt::adsim::AdsProfile;
using rt::adsim::Viewer;

constexpr const char* kRewarded = "Android_Rewarded";
constexpr const char* kInterstitial = "Android_Interstitial";

struct BannerHost : rt::Component {};

class SecondaryAdsWrapperTest : public test::AdsFixture {
 protected:
  void Initialise() {
    rt::adsdk::Secondary().Initialize("game", false, {});
    Run(0.6);
  }
  std::vector<ShowResult> results;
  SecondaryAdsWrapper::ShowAction Record() {
    return [this](ShowResult r) { results.push_back(r); };
  }
};

TEST_F(SecondaryAdsWrapperTest, PlacementIsReadyOnlyOnceTheNetworkLoadedIt) {
  Initialise();
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(kRewarded));
  EXPECT_EQ(SecondaryAdsWrapper::inst().readyUnitAds().count(kRewarded), 0u);
  SecondaryAdsWrapper::Load(kRewarded);
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(kRewarded));
  EXPECT_EQ(SecondaryAdsWrapper::inst().readyUnitAds().count(kRewarded), 1u);
  Run(1.1);
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(kRewarded));
}

struct ShowCase {
  const char* name;
  Viewer viewer;
  ShowResult expected;
};

class SecondaryShowTest : public SecondaryAdsWrapperTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SecondaryShowTest, CompletionBecomesAResultAndTheShownPlacementReloads) {
  UseProfile([&](AdsProfile& p) { p.secondary.rewarded.viewer = GetParam().viewer; });
  Initialise();
  SecondaryAdsWrapper::Load(kRewarded);
  Run(1.1);
  SecondaryAdsWrapper::Show(kRewarded, Record());
  EXPECT_EQ(FullScreenKind(), "secondary network · rewarded");
  for (int frames = 0; results.empty() && frames < 600; ++frames) Frame();
  EXPECT_EQ(results, std::vector{GetParam().expected});
  EXPECT_FALSE(SecondaryAdsWrapper::IsReady(kRewarded)) << "reloading";
  Run(1.1);
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(kRewarded));
}

INSTANTIATE_TEST_SUITE_P(Viewers, SecondaryShowTest,
                         ::testing::Values(ShowCase{"Watched", Viewer::Watch, ShowResult::Finished},
                                           ShowCase{"Skipped", Viewer::Skip, ShowResult::Skipped}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SecondaryAdsWrapperTest, CompletionStatesMapToResultsForTheLatestShowOnly) {
  SecondaryAdsWrapper& wrapper = SecondaryAdsWrapper::inst();
  SecondaryAdsWrapper::Show(kRewarded, Record());
  wrapper.OnAdShowComplete(kRewarded, rt::adsdk::ShowCompletionState::Unknown);
  wrapper.OnAdShowComplete(kInterstitial, rt::adsdk::ShowCompletionState::Completed);   // another placement
  wrapper.OnAdShowComplete(kRewarded, static_cast<rt::adsdk::ShowCompletionState>(7));  // no such state
  SecondaryAdsWrapper::Show(kInterstitial, nullptr);  // replaces the receiver; no action to call
  wrapper.OnAdShowComplete(kInterstitial, rt::adsdk::ShowCompletionState::Completed);
  wrapper.OnAdShowComplete(kRewarded, rt::adsdk::ShowCompletionState::Completed);  // not the latest show
  EXPECT_EQ(results, std::vector{ShowResult::Failed});
  // Each completion reloaded its placement, with or without an action; the network is not
  // initialised, so each load failed (and both shows were refused).
  Run(0.1);
  EXPECT_EQ(TakeAll(rt::LogLevel::Error, "NOT_INITIALIZED"), 2);
  EXPECT_EQ(TakeAll(rt::LogLevel::Error, "INITIALIZE_FAILED"), 5);
}

TEST_F(SecondaryAdsWrapperTest, ShowFailureIsLoggedReportsNothingAndKeepsTheFlag) {
  UseProfile([](AdsProfile& p) { p.secondary.rewarded.showFailure = 1; });
  Initialise();
  SecondaryAdsWrapper::Load(kRewarded);
  Run(1.1);
  SecondaryAdsWrapper::Show(kRewarded, Record());
  Run(1);
  EXPECT_TRUE(log.Take(rt::LogLevel::Error, "VIDEO_PLAYER_ERROR The video could not be played"));
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(SecondaryAdsWrapper::IsReady(kRewarded));
  EXPECT_EQ(FullScreenKind(), "");
}

TEST_F(SecondaryAdsWrapperTest, LoadFailuresRetryWithADoublingDelayResetBySuccess) {
  UseProfile([](AdsProfile& p) { p.secondary.interstitial = {.fill = 0, .loadSeconds = 0}; });
  Initialise();
  SecondaryAdsWrapper::Load(kInterstitial);
  // Failures at about 0, 1, 3, 7, 15, 31 and 63 s: seven in 70 s, not one a frame.
  Run(70);
  EXPECT_EQ(TakeAll(rt::LogLevel::Error, "NO_FILL No ad to show for Android_Interstitial"), 7);
  // Never more than a minute apart.
  Run(60.1);
  EXPECT_EQ(TakeAll(rt::LogLevel::Error, "NO_FILL"), 1);

  UseProfile([](AdsProfile& p) { p.secondary.interstitial.loadSeconds = 0; });
  Run(60);
  ASSERT_TRUE(SecondaryAdsWrapper::IsReady(kInterstitial));
  UseProfile([](AdsProfile& p) { p.secondary.interstitial = {.fill = 0, .loadSeconds = 0}; });
  SecondaryAdsWrapper::Load(kInterstitial);
  Run(1.1);  // the success brought the delay back to 1 s
  EXPECT_EQ(TakeAll(rt::LogLevel::Error, "NO_FILL"), 2);
}

TEST_F(SecondaryAdsWrapperTest, BannerWaitsForTheNetworkAndItsBanner) {
  BannerHost& host = scene().CreateRoot("Host").AddComponent<BannerHost>();
  SecondaryAdsWrapper::ShowBanner(host);
  Run(3);
  EXPECT_FALSE(Shown("SecondaryBanner")) << "the network is not initialised";
  Initialise();
  Run(1.1);
  EXPECT_TRUE(Shown("SecondaryBanner"));
  SecondaryAdsWrapper::HideBanner(host);
  EXPECT_FALSE(Shown("SecondaryBanner"));
}

TEST_F(SecondaryAdsWrapperTest, HideBannerStopsAWaitingBannerRoutine) {
  BannerHost& host = scene().CreateRoot("Host").AddComponent<BannerHost>();
  SecondaryAdsWrapper::ShowBanner(host);
  SecondaryAdsWrapper::ShowBanner(host);
  SecondaryAdsWrapper::HideBanner(host);
  Initialise();
  Run(2);
  EXPECT_FALSE(Shown("SecondaryBanner"));
}

TEST_F(SecondaryAdsWrapperTest, BannerErrorIsLoggedAndNothingShows) {
  UseProfile([](AdsProfile& p) { p.secondary.banner.fill = 0; });
  BannerHost& host = scene().CreateRoot("Host").AddComponent<BannerHost>();
  Initialise();
  SecondaryAdsWrapper::ShowBanner(host);
  Run(3);
  EXPECT_TRUE(log.Take(rt::LogLevel::Error, "NO_FILL No banner to show"));
  EXPECT_FALSE(Shown("SecondaryBanner"));
}

}  // namespace
