#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiRect.h"
#include "support/AdSimFixture.h"

namespace {

namespace adsdk = rt::adsdk;
namespace adsim = rt::adsim;
using adsim::AdsProfile;
using adsim::Viewer;

class SimulatedAdsTest : public test::AdSimFixture {
 protected:
  // What the handlers saw, from whichever thread they ran on.
  struct Seen {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(std::string event) {
      std::lock_guard lock(mutex);
      events.push_back(std::move(event));
      threads.push_back(std::this_thread::get_id());
    }
  };
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  std::function<void()> Note(std::string event) {
    return [seen = seen, event] { seen->Add(event); };
  }
};

TEST_F(SimulatedAdsTest, PrimaryRewardedEventsComeOnTheNetworksThreadInOrder) {
  UseProfile([](AdsProfile& p) { p.primary.rewarded.seconds = 2; });
  auto rewarded = adsdk::Primary().CreateRewarded("unit");
  rewarded->SetOnUserEarnedReward(Note("earned"));
  rewarded->SetOnClosed(Note("closed"));
  rewarded->Load({});
  EXPECT_FALSE(rewarded->IsLoaded());
  Run(1.1);
  ASSERT_TRUE(rewarded->IsLoaded());
  rewarded->Show();
  EXPECT_FALSE(rewarded->IsLoaded()) << "used up by the show";
  EXPECT_EQ(FullScreenKind(), "primary network · rewarded");
  Run(2.2);
  EXPECT_EQ(FullScreenKind(), "");
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(seen->events, (std::vector<std::string>{"earned", "closed"}));
  for (auto id : seen->threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SimulatedAdsTest, PrimaryRewardedShowWithNothingLoadedFailsToShow) {
  auto rewarded = adsdk::Primary().CreateRewarded("unit");
  rewarded->SetOnFailedToShow([seen = seen](const std::string& m) { seen->Add("failed: " + m); });
  rewarded->Show();
  Run(0.1);
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(seen->events, std::vector<std::string>{"failed: The ad is not ready"});
}

// The app's way with the primary network's events: its handlers, on the network's thread, only post
// to the main-thread queue, and the news reaches plain main-thread state in the frame after the one
// that produced it, while the network's thread runs beside the frame loop (ThreadSanitizer checks
// the hand-over).
TEST_F(SimulatedAdsTest, PrimaryEventsHandedToTheMainQueueArriveInTheNextFrame) {
  UseProfile([](AdsProfile& p) {
    p.primary.banner.loadSeconds = 0.5;
    p.primary.rewarded.loadSeconds = 0.5;
    p.primary.rewarded.seconds = 1;
  });
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> events;  // main thread only
  const auto handOver = [&, queue = world().MainQueue()](std::string event) {
    return [&, queue, event] {
      EXPECT_NE(std::this_thread::get_id(), mainThread) << event;
      queue->Post([&, event] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread) << event;
        events.push_back(event);
      });
    };
  };
  auto banner = adsdk::Primary().CreateBanner("unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  banner->SetOnLoaded(handOver("banner loaded"));
  banner->Load({});
  auto rewarded = adsdk::Primary().CreateRewarded("unit");
  rewarded->SetOnUserEarnedReward(handOver("earned"));
  rewarded->SetOnClosed(handOver("closed"));
  rewarded->SetOnFailedToShow([post = handOver("failed to show")](const std::string&) { post(); });
  Run(0.6);
  ASSERT_EQ(events, std::vector<std::string>{"banner loaded"});

  std::vector<std::string> expected = events;
  for (int round = 0; round < 3; ++round) {
    rewarded->Show();  // nothing loaded
    Frame();           // the failure goes to the network's thread at the end of this frame
    EXPECT_EQ(events, expected) << "round " << round;
    Frame();  // and reaches the main thread in this one
    expected.push_back("failed to show");
    EXPECT_EQ(events, expected) << "round " << round;

    rewarded->Load({});
    Run(0.6);
    ASSERT_TRUE(rewarded->IsLoaded());
    rewarded->Show();
    Run(1.2);  // watched to the end
    expected.insert(expected.end(), {"earned", "closed"});
    EXPECT_EQ(events, expected) << "round " << round;
  }
}

TEST_F(SimulatedAdsTest, PrimaryBannerShowsItselfOnceLoaded) {
  auto banner = adsdk::Primary().CreateBanner("unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  banner->SetOnLoaded(Note("loaded"));
  banner->Load({});
  Run(0.9);
  EXPECT_FALSE(Shown("PrimaryBanner"));
  Run(0.3);
  EXPECT_TRUE(Shown("PrimaryBanner"));
  const rt::RectF strip = FindAdObject("PrimaryBanner")->GetComponent<rt::UiRect>()->Rect();
  EXPECT_EQ(strip.Size().x, rt::Canvas::kReferenceResolution.x) << "full width";
  banner->Hide();
  EXPECT_FALSE(Shown("PrimaryBanner"));
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(seen->events, std::vector<std::string>{"loaded"});
  EXPECT_NE(seen->threads[0], std::this_thread::get_id());
}

TEST_F(SimulatedAdsTest, FullScreenAdCoversTheAppUntilItsCloseControlIsTapped) {
  UseProfile([](AdsProfile& p) { p.primary.interstitial.viewer = Viewer::User; });
  // An app button under the whole screen.
  rt::Canvas& canvas = rt::UiBuilder::CreateCanvas(scene());
  rt::UiRect& area = rt::UiBuilder::CreateStretched(canvas.Owner(), "AppButton");
  area.Owner().AddComponent<rt::Image>();
  int appTaps = 0;
  area.Owner().AddComponent<rt::Button>().OnClick().Subscribe([&](rt::Unit) { ++appTaps; }).Forever();

  auto interstitial = adsdk::Primary().CreateInterstitial("unit");
  int closed = 0;
  interstitial->AddOnClosed([&] {
    EXPECT_EQ(FullScreenKind(), "") << "closed first, then reported";
    ++closed;
  });
  interstitial->Load({});
  Run(1.1);
  interstitial->Show();
  Run(10);  // nobody closes it
  EXPECT_EQ(FullScreenKind(), "primary network · interstitial");
  EXPECT_EQ(FindAdObject("AdCountdown")->GetComponent<rt::Text>()->GetText(), "Ad complete");
  ASSERT_TRUE(TapClose());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(appTaps, 0) << "the tap went to the ad, not to the app below it";
}

TEST_F(SimulatedAdsTest, BackClosesAFullScreenAdAndNeverReachesTheAppMeanwhile) {
  UseProfile([](AdsProfile& p) { p.primary.interstitial.viewer = Viewer::User; });
  auto interstitial = adsdk::Primary().CreateInterstitial("unit");
  int closed = 0;
  interstitial->AddOnClosed([&] { ++closed; });
  interstitial->Load({});
  Run(1.1);
  interstitial->Show();
  Frame();
  ASSERT_EQ(FullScreenKind(), "primary network · interstitial");

  rt::Input::KeyDown(rt::Key::Back);
  Frame();
  EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Back)) << "the app saw the Back key under the ad";
  EXPECT_EQ(FullScreenKind(), "");
  EXPECT_EQ(closed, 1);
  rt::Input::KeyUp(rt::Key::Back);
  Frame();
  EXPECT_FALSE(rt::Input::GetKeyUp(rt::Key::Back)) << "a release without its press";

  // With no advertisement shown the app has the key again.
  rt::Input::KeyDown(rt::Key::Back);
  Frame();
  EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Back));
  EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdsTest, TwoBackPressesInOneFrameCloseOnlyTheAdvertisementShownAtThem) {
  adsim::AdSimHost& host = adsim::AdSimHost::Get();
  Frame();
  int closings = 0;
  host.ShowFullScreen({"first", 5, Viewer::User, false, nullptr, [&](bool) {
                         ++closings;
                         host.ShowFullScreen({"second", 5, Viewer::User});
                       }});
  rt::Input::KeyDown(rt::Key::Back);
  rt::Input::KeyUp(rt::Key::Back);
  rt::Input::KeyDown(rt::Key::Back);
  Frame();
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(FullScreenKind(), "second") << "the second press closed what the first one's closing showed";
}

TEST_F(SimulatedAdsTest, SecondaryNetworkReportsOnTheMainThreadAfterTheCall) {
  std::vector<std::string> events;
  adsdk::Secondary().Initialize("game", false,
                                {.onComplete = [&] { events.push_back("initialised"); }, .onFailed = {}});
  EXPECT_TRUE(events.empty()) << "never inside the call";
  Run(0.6);
  EXPECT_EQ(events, std::vector<std::string>{"initialised"});
  EXPECT_TRUE(adsdk::Secondary().IsInitialized());
}

TEST_F(SimulatedAdsTest, EachWorldGetsItsOwnOverlay) {
  auto banner = adsdk::Primary().CreateBanner("unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  banner->Load({});
  ResetWorldForTest();  // the pending load goes with the old world
  rt::UiBuilder::CreateCamera(scene());
  Run(2);
  EXPECT_FALSE(Shown("PrimaryBanner"));
  banner = adsdk::Primary().CreateBanner("unit", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  banner->Load({});
  Run(1.2);
  EXPECT_TRUE(Shown("PrimaryBanner"));
}

}  // namespace
