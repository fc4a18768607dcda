// The advertisements of the main scene as a user meets them, on the simulated networks.

#include <gtest/gtest.h>

#include "ads/HAdsPopup.h"
#include "app/MainSceneFixture.h"
#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"
#include "support/UiControls.h"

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

// The close control of a full-screen advertisement lies over no control of the app, on any screen:
// a tap that misses it, or that comes as the advertisement ends by itself, presses nothing.
TEST_F(AdsFlowTest, AdvertisementsCloseWhereNoAppControlIs) {
  ASSERT_TRUE(LoadMain());
  Run(3);
  rt::adsim::AdSimHost::Get().ShowFullScreen({.label = "test", .viewer = Viewer::User});
  const rt::RectF close = test::CanvasRectOf(*Find("AdClose")->GetComponent<rt::UiRect>());
  for (const char* screen : {"Start", "Choose", "Play"}) {
    Find(screen)->SetActive(true);
    for (rt::Scene* scene : world().LoadedScenes())
      for (auto& root : scene->Roots())
        for (rt::Graphic* g : root->GetComponentsInChildren<rt::Graphic>(rt::SceneObject::Inactive::Skip))
          if (test::TakesPresses(*g)) {
            EXPECT_FALSE(test::Crowd(close, test::CanvasRectOf(*g->Owner().GetComponent<rt::UiRect>())))
                << "AdClose lies over " << test::PathOf(g->Owner());
          }
    Find(screen)->SetActive(false);
  }
}

// A press that began while an advertisement was shown belongs to it, even when the advertisement
// has ended by the time the press is handled.
TEST_F(AdsFlowTest, APressThatBeganOnAnAdvertisementNeverReachesTheApp) {
  UsersCloseAds();
  rt::Store::Current().SetInt("first_launch", 1);
  ASSERT_TRUE(LoadMain());
  Run(3);
  ASSERT_TRUE(Tap("play"));
  Run(1);
  ASSERT_TRUE(Shown("SimulatedAd"));
  const auto plus = rt::Input::ScreenPointOf(*Find("add_coins"));
  ASSERT_TRUE(plus);
  rt::Input::PointerDown(*plus);
  rt::adsim::AdSimHost::Get().CloseFullScreen();  // it ends as the finger comes down
  Frame();
  rt::Input::PointerUp(*plus);
  Frame();
  EXPECT_FALSE(HAdsPopup::isOpen) << "the press opened the coins popup below the advertisement";
  ASSERT_TRUE(Tap("add_coins"));  // the next press is the app's again
  EXPECT_TRUE(HAdsPopup::isOpen);
}

// An interstitial at most every 90 s of a user's time, however often the screens change.
TEST_F(AdsFlowTest, InterstitialsComeAtMostOnceInNinetySeconds) {
  UsersCloseAds();
  rt::Store::Current().SetInt("first_launch", 1);
  ASSERT_TRUE(LoadMain());
  Run(3);
  ASSERT_TRUE(Tap("play"));
  ASSERT_TRUE(Shown("SimulatedAd"));
  const double shownAt = rt::Time::GameTime();
  ASSERT_TRUE(Tap("AdClose"));
  int changes = 0;
  while (rt::Time::GameTime() - shownAt < 89) {
    PressBack();
    Run(0.5);
    ASSERT_TRUE(Tap("play"));
    Run(0.5);
    changes += 2;
    ASSERT_FALSE(Shown("SimulatedAd")) << "another one " << rt::Time::GameTime() - shownAt << " s later";
  }
  EXPECT_GT(changes, 100);
  Run(1.5);
  PressBack();
  EXPECT_TRUE(Shown("SimulatedAd"));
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
