// The controller against a primary network whose events the test fires itself, from other threads,
// in orders and numbers the simulator does not produce.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/AdmobController.h"
#include "ads/AdsFixture.h"

namespace {

using Ads::AdmobController;
using Ads::ShowResult;
namespace adsdk = rt::adsdk;
namespace adsim = rt::adsim;

template <class... Args>
struct Handler {
  std::function<void(Args...)> f;
  void operator()(Args... args) const {
    if (f) f(args...);
  }
};

struct FakeBanner final : adsdk::BannerView {
  Handler<> loaded;
  Handler<const std::string&> failed;
  void SetOnLoaded(std::function<void()> h) override { loaded.f = std::move(h); }
  void SetOnFailedToLoad(std::function<void(const std::string&)> h) override { failed.f = std::move(h); }
  void Load(const adsdk::AdRequest&) override {}
  void Hide() override {}
  void Destroy() override {}
};

struct FakeInterstitial final : adsdk::InterstitialAd {
  void Load(const adsdk::AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  HandlerId AddOnClosed(std::function<void()>) override { return 1; }
  void RemoveOnClosed(HandlerId) override {}
  void Show() override {}
  void Destroy() override {}
};

struct FakeRewarded final : adsdk::RewardedAd {
  Handler<> earned, closed;
  Handler<const std::string&> failedToShow;
  bool loaded = true;
  int loads = 0;
  int shows = 0;
  void SetOnUserEarnedReward(std::function<void()> h) override { earned.f = std::move(h); }
  void SetOnClosed(std::function<void()> h) override { closed.f = std::move(h); }
  void SetOnFailedToShow(std::function<void(const std::string&)> h) override {
    failedToShow.f = std::move(h);
  }
  void Load(const adsdk::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
};

struct FakePrimary final : adsdk::PrimaryNetwork {
  std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
  std::shared_ptr<FakeRewarded> rewarded = std::make_shared<FakeRewarded>();
  std::shared_ptr<adsdk::BannerView> CreateBanner(const std::string&, adsdk::AdSize,
                                                  adsdk::AdPosition) override {
    return banner;
  }
  std::shared_ptr<adsdk::InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<FakeInterstitial>();
  }
  std::shared_ptr<adsdk::RewardedAd> CreateRewarded(const std::string&) override { return rewarded; }
};

class AdmobControllerEventsTest : public test::AdsFixture {
 protected:
  AdmobControllerEventsTest() {
    auto fake = std::make_unique<FakePrimary>();
    primary = fake.get();
    adsdk::SetPrimaryNetwork(std::move(fake));
    UseProfile([](adsim::AdsProfile& p) { p.secondary.banner.loadSeconds = 0; });
    AddController();
    Frame();
  }

  // Runs the events on another thread, as the network would, and waits for it.
  template <class F>
  static void OnNetworkThread(F&& events) {
    std::thread(std::forward<F>(events)).join();
  }

  FakePrimary* primary = nullptr;
  std::vector<ShowResult> results;
  AdmobController::RewardCallback Record() {
    return [this](ShowResult r) { results.push_back(r); };
  }
};

TEST_F(AdmobControllerEventsTest, OnlyTheFirstBannerEventIsActedUpon) {
  OnNetworkThread([&] {
    primary->banner->failed("no fill");
    primary->banner->loaded();  // would hide the fallback banner
  });
  Run(1);
  EXPECT_TRUE(Shown("SecondaryBanner"));
  OnNetworkThread([&] { primary->banner->loaded(); });  // a refresh
  Run(1);
  EXPECT_TRUE(Shown("SecondaryBanner"));
  EXPECT_EQ(AdmobController::instance()->admobTimeOut, nullptr);
}

struct EventCase {
  const char* name;
  std::vector<const char*> events;  // fired in this order, in one frame
  ShowResult expected;
};

class RewardEventsTest : public AdmobControllerEventsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(RewardEventsTest, OneOutcomeWhateverTheNetworkSends) {
  AdmobController::ShowReward(Record());
  ASSERT_EQ(primary->rewarded->shows, 1);
  const int loadsBefore = primary->rewarded->loads;
  OnNetworkThread([&] {
    for (const char* e : GetParam().events) {
      if (std::string(e) == "earned") primary->rewarded->earned();
      if (std::string(e) == "closed") primary->rewarded->closed();
      if (std::string(e) == "failed") primary->rewarded->failedToShow("could not start");
    }
  });
  Run(0.1);
  ASSERT_EQ(results, std::vector{GetParam().expected});
  EXPECT_EQ(primary->rewarded->loads, loadsBefore + 1);
  // Whatever comes later belongs to no show.
  OnNetworkThread([&] {
    primary->rewarded->earned();
    primary->rewarded->closed();
    primary->rewarded->failedToShow("late");
  });
  Run(0.1);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(primary->rewarded->loads, loadsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RewardEventsTest,
    ::testing::Values(EventCase{"EarnedThenClosed", {"earned", "closed"}, ShowResult::Finished},
                      EventCase{"ClosedThenEarnedInOneFrame", {"closed", "earned"}, ShowResult::Finished},
                      EventCase{"ClosedOnly", {"closed"}, ShowResult::Skipped},
                      EventCase{"ClosedTwice", {"closed", "closed"}, ShowResult::Skipped},
                      EventCase{"FailedToShow", {"failed"}, ShowResult::Failed},
                      EventCase{"FailedThenClosed", {"failed", "closed"}, ShowResult::Failed}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdmobControllerEventsTest, EventsWithoutAShowReachNobody) {
  OnNetworkThread([&] {
    primary->rewarded->earned();
    primary->rewarded->closed();
  });
  Run(0.1);
  primary->rewarded->loaded = false;
  AdmobController::ShowReward(Record());  // nothing loaded: Failed, not the stray reward
  OnNetworkThread([&] { primary->rewarded->earned(); });
  Run(0.1);
  EXPECT_EQ(results, std::vector{ShowResult::Failed});
}

// The network's thread fires while the main thread runs its frames (ThreadSanitizer checks the
// hand-over): every show still ends with exactly one outcome.
TEST_F(AdmobControllerEventsTest, EventsRacingTheFrameLoopGiveOneOutcomePerShow) {
  constexpr int kShows = 20;
  for (int show = 0; show < kShows; ++show) {
    AdmobController::ShowReward(Record());
    std::atomic<bool> done{false};
    std::thread network([&] {
      primary->rewarded->earned();
      primary->rewarded->closed();
      done = true;
    });
    while (!done) Frame();
    network.join();
    Run(0.05);
  }
  ASSERT_EQ(results.size(), static_cast<size_t>(kShows));
  for (ShowResult r : results) EXPECT_EQ(r, ShowResult::Finished);
}

}  // namespace
