// The advertisements of the main scene as a user meets them, on the simulated networks.

#include <gtest/gtest.h>

#include "app/MainSceneFixture.h"
#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/store/Store.h"

namespace {

using rt::adsim::AdsProfile;
using rt::adsim::Viewer;

class AdsFlowTest : public test::MainSceneFixture {
 protected:
  // Ads that stay on screen until their close control is tapped, as a person decides.
  void UsersCloseAds() {
    AdsProfile profile;
    profile.primary.interstitial.viewer = Viewer::User;
    profile.secondary.interstitial.viewer = Viewer::User;
    rt::adsim::SetAdsProfile(profile);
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
  rt::adsim::SetAdsProfile(offline);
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

// A build whose program installs no ad network (none for this platform yet): one warning line per
// network, no advertisement, and the app works as it does offline.
TEST_F(AdsFlowTest, WithoutInstalledNetworksEachIsOneLineAndTheAppCarriesOn) {
  rt::adsdk::SetPrimaryNetwork(nullptr);
  rt::adsdk::SetSecondaryNetwork(nullptr);
  rt::Store::Current().SetInt("first_launch", 1);
  ASSERT_TRUE(LoadMain());
  Run(25);
  ASSERT_TRUE(Tap("play"));
  Run(1);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Shown("SimulatedAd"));
  EXPECT_FALSE(Shown("PrimaryBanner"));
  EXPECT_FALSE(Shown("SecondaryBanner"));
  for (const char* network : {"primary", "secondary"}) {
    const std::string line = std::string("no ") + network + " ad network is installed";
    EXPECT_TRUE(log.TakeWarning(line)) << network;
    EXPECT_FALSE(log.TakeWarning(line)) << network << ": said once";
  }
}

}  // namespace
