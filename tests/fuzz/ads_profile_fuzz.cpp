// The ads profile loader on any bytes as a profile file: a profile within its documented ranges or
// one located error line. A loaded profile then drives both simulated networks for a few seconds
// (initialise, load and show every advertisement kind), which must report each operation once.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/World.h"

namespace {

namespace adsdk = rt::adsdk;
namespace adsim = rt::adsim;

constexpr double kFrame = 0.25;               // real seconds per simulated frame
constexpr double kLoadPhase = 3;              // real seconds the loads get
constexpr double kLongestWatch = 5.5;         // longer advertisements are closed by the simulated user
constexpr double kReportWithin = 2 * kFrame;  // an operation's outcome comes within two frames of due

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool InRange(float v, float lowest, bool open) {
  return std::isfinite(v) && (open ? v > lowest : v >= lowest);
}

void CheckKind(const adsim::AdKindProfile& kind) {
  Check(kind.fill >= 0 && kind.fill <= 1);
  Check(kind.showFailure >= 0 && kind.showFailure <= 1);
  Check(InRange(kind.loadSeconds, 0, false));
  Check(InRange(kind.seconds, 0, true));
}

void CheckProfile(const adsim::AdsProfile& profile) {
  for (const adsim::NetworkProfile* network : {&profile.primary, &profile.secondary}) {
    Check(InRange(network->initSeconds, 0, false));
    CheckKind(network->banner);
    CheckKind(network->interstitial);
    CheckKind(network->rewarded);
  }
}

// How many times each outcome was reported; the primary network reports some on its own thread.
struct Outcomes {
  std::atomic<int> loaded{0}, failedToLoad{0}, started{0}, earned{0}, closed{0}, failedToShow{0};
  int Loads() const { return loaded + failedToLoad; }
  int Ends() const { return closed + failedToShow; }
};

class SecondaryListener final : public adsdk::LoadListener, public adsdk::ShowListener {
 public:
  explicit SecondaryListener(Outcomes& outcomes) : outcomes_(outcomes) {}
  void OnAdLoaded(const std::string&) override { ++outcomes_.loaded; }
  void OnAdFailedToLoad(const std::string&, adsdk::LoadError, const std::string&) override {
    ++outcomes_.failedToLoad;
  }
  void OnAdShowFailure(const std::string&, adsdk::ShowError, const std::string&) override {
    ++outcomes_.failedToShow;
  }
  void OnAdShowStart(const std::string&) override { ++outcomes_.started; }
  void OnAdShowClick(const std::string&) override {}
  void OnAdShowComplete(const std::string&, adsdk::ShowCompletionState state) override {
    Check(outcomes_.started == outcomes_.closed + 1);  // a start comes before its completion
    if (state == adsdk::ShowCompletionState::Completed) ++outcomes_.earned;
    ++outcomes_.closed;
  }

 private:
  Outcomes& outcomes_;
};

class Simulation {
 public:
  explicit Simulation(const adsim::AdsProfile& profile) : profile_(profile) {}

  void Run() {
    const adsim::NetworkProfile& primary = profile_.primary;
    const adsim::NetworkProfile& secondary = profile_.secondary;

    adsdk::Secondary().Initialize(
        "fuzz", true,
        {.onComplete =
             [this] {
               ++initialised_;
               adsdk::Secondary().Load("Interstitial", secondaryListener_);
               adsdk::Secondary().Load("Rewarded", rewardedListener_);
             },
         .onFailed = [this](adsdk::InitializationError, const std::string&) { ++initialised_; }});
    auto banner =
        adsdk::Primary().CreateBanner("fuzz", adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
    banner->SetOnLoaded([this] { ++banner_.loaded; });
    banner->SetOnFailedToLoad([this](const std::string&) { ++banner_.failedToLoad; });
    banner->Load({});
    auto interstitial = adsdk::Primary().CreateInterstitial("fuzz");
    interstitial->AddOnClosed([this] { ++interstitial_.closed; });
    interstitial->Load({});
    auto rewarded = adsdk::Primary().CreateRewarded("fuzz");
    rewarded->SetOnUserEarnedReward([this] {
      Check(rewarded_.closed == 0);  // earned comes before closed
      ++rewarded_.earned;
    });
    rewarded->SetOnClosed([this] { ++rewarded_.closed; });
    rewarded->SetOnFailedToShow([this](const std::string&) { ++rewarded_.failedToShow; });
    rewarded->Load({});
    adsdk::Secondary().LoadBanner(
        "Banner", [this] { ++secondaryBanner_.loaded; },
        [this](adsdk::BannerError, const std::string&) { ++secondaryBanner_.failedToLoad; });

    Frames(kLoadPhase);
    // Each operation that was due reported exactly once.
    CheckLoad(banner_, primary.banner.loadSeconds);
    CheckLoad(secondaryBanner_, secondary.banner.loadSeconds);
    Check(initialised_ <= 1);
    if (secondary.initSeconds + kReportWithin <= kLoadPhase) Check(initialised_ == 1);
    if (primary.interstitial.loadSeconds + kReportWithin <= kLoadPhase && primary.interstitial.fill >= 1)
      Check(interstitial->IsLoaded());
    if (primary.rewarded.loadSeconds + kReportWithin <= kLoadPhase && primary.rewarded.fill >= 1)
      Check(rewarded->IsLoaded());
    Check(secondaryOutcomes_.Loads() <= 1 && rewardedOutcomes_.Loads() <= 1);

    const bool interstitialReady = interstitial->IsLoaded();
    interstitial->Show();
    WatchFullScreen(primary.interstitial);
    Check(interstitial_.closed <= (interstitialReady ? 1 : 0));

    rewarded->Show();
    WatchFullScreen(primary.rewarded);
    Check(rewarded_.Ends() == 1 && rewarded_.earned <= 1);

    adsdk::Secondary().Show("Interstitial", secondaryListener_);
    WatchFullScreen(secondary.interstitial);
    Check(secondaryOutcomes_.Ends() == 1);
    adsdk::Secondary().Show("Rewarded", rewardedListener_);
    WatchFullScreen(secondary.rewarded);
    Check(rewardedOutcomes_.Ends() == 1 && rewardedOutcomes_.earned <= 1);

    adsdk::Secondary().ShowBanner("Banner");
    banner->Hide();
    interstitial->Destroy();
    banner->Destroy();
    Frames(kFrame);
  }

 private:
  void Frames(double seconds) { world_.StepFor(seconds, kFrame); }

  void CheckLoad(const Outcomes& outcomes, float loadSeconds) {
    Check(outcomes.Loads() <= 1);
    if (loadSeconds + kReportWithin <= kLoadPhase) Check(outcomes.Loads() == 1);
  }

  // Runs a shown advertisement until it ends by itself or the user closes it.
  void WatchFullScreen(const adsim::AdKindProfile& kind) {
    Frames(kFrame);
    adsim::AdSimHost& host = adsim::AdSimHost::Get();
    Frames(std::min<double>(kind.seconds, kLongestWatch) + kReportWithin);
    if (host.IsShowingFullScreen()) {
      Check(kind.viewer == adsim::Viewer::User || kind.seconds > kLongestWatch);
      host.CloseFullScreen();
    }
    Frames(kReportWithin);
    Check(!host.IsShowingFullScreen());
  }

  const adsim::AdsProfile& profile_;
  Outcomes banner_, secondaryBanner_, interstitial_, rewarded_, secondaryOutcomes_, rewardedOutcomes_;
  SecondaryListener secondaryListener_{secondaryOutcomes_};
  SecondaryListener rewardedListener_{rewardedOutcomes_};
  int initialised_ = 0;
  rt::World world_{std::make_unique<rt::ManualClock>()};  // last: it ends before what its work uses
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::ProcessStatics::ResetAll();
  const std::filesystem::path file = fuzz::ScratchDir() / "profile.json";
  fuzz::WriteFile(file, fuzz::Bytes(data, size));
  std::string error;
  const auto profile = adsim::LoadAdsProfile(file, error);
  if (!profile) {
    // One line naming the file and where in it the fault is.
    Check(error.starts_with(file.string() + ": "));
    Check(error.find('\n') == std::string::npos);
    return 0;
  }
  CheckProfile(*profile);
  adsim::SetAdsProfile(*profile);
  adsim::InstallSimulatedNetworks();
  Simulation(*profile).Run();
  return 0;
}
