// The advertisements of the main scene as a user meets them, on the simulated networks.

#include <gtest/gtest.h>

#include "app/MainSceneFixture.h"
#include "platform/ads_sdk/AdsProfile.h"
#include "platform/store/Store.h"

namespace {

using rt::ads::AdsProfile;
using rt::ads::Viewer;

class AdsFlowTest : public test::MainSceneFixture {
 protected:
  // Ads that stay on screen until their close control is tapped, as a person decides.
  void UsersCloseAds() {
    AdsProfile profile;
    profile.primary.interstitial.viewer = Viewer::User;
    profile.secondary.interstitial.viewer = Viewer::User;
    rt::ads::SetAdsProfile(profile);
  }
};

TEST_F(AdsFlowTest, FreshStartShowsTheBannerAndAnInterstitialOnlyAfterTheFirstLaunchPeriod) {
  UsersCloseAds();
  ASSERT_TRUE(LoadMain());
  Run(3);
  EXPECT_TRUE(Shown("PrimaryBanner"));
  ASSERT_TRUE(Tap("play"));
  Run(1);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Shown("SimulatedAd")) << "the first-launch period";
  PressBack();
  Run(14);  // 18 s
  EXPECT_FALSE(rt::Store::Current().HasKey("first_launch"));
  Run(2);
  EXPECT_EQ(rt::Store::Current().GetInt("first_launch"), 1);

  ASSERT_TRUE(Tap("play"));
  EXPECT_TRUE(Shown("SimulatedAd"));
  Shot("interstitial");
  Run(1);
  EXPECT_TRUE(Shown("Choose")) << "the screen changed under the advertisement";
  ASSERT_TRUE(Tap("AdClose"));
  EXPECT_FALSE(Shown("SimulatedAd"));
  PressBack();  // the gate is closed again: no second advertisement
  Run(1);
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("SimulatedAd"));
}

TEST_F(AdsFlowTest, LaterLaunchMayShowAnInterstitialAtTheFirstScreenChange) {
  UsersCloseAds();
  rt::Store::Current().SetInt("first_launch", 1);
  ASSERT_TRUE(LoadMain());
  Run(3);
  ASSERT_TRUE(Tap("play"));
  EXPECT_TRUE(Shown("SimulatedAd"));
}

TEST_F(AdsFlowTest, OfflineShowsNoAdvertisementAndNothingElseChanges) {
  AdsProfile offline;
  offline.primary.banner.fill = offline.primary.interstitial.fill = offline.primary.rewarded.fill = 0;
  offline.secondary.initializes = false;
  rt::ads::SetAdsProfile(offline);
  rt::Store::Current().SetInt("first_launch", 1);
  ASSERT_TRUE(LoadMain());
  Run(25);  // past the banner's timeout
  ASSERT_TRUE(Tap("play"));
  Run(1);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Shown("SimulatedAd"));
  EXPECT_FALSE(Shown("PrimaryBanner"));
  EXPECT_FALSE(Shown("SecondaryBanner"));
  EXPECT_TRUE(log.Take(rt::LogLevel::Info, "initialisation failed"));
}

}  // namespace
