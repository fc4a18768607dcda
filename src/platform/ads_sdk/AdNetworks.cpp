// The installed ad networks, the absent ones that stand for a network nobody installed, and the
// names of the secondary network's codes.

#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt::adsdk {
namespace {

// What the app finds where no network was installed: nothing ever loads, so nothing is shown and
// no event arrives. The one line saying so is logged when the app first reaches for it.
struct AbsentBanner final : BannerView {
  void SetOnLoaded(std::function<void()>) override {}
  void SetOnFailedToLoad(std::function<void(const std::string&)>) override {}
  void Load(const AdRequest&) override {}
  void Hide() override {}
  void Destroy() override {}
};
struct AbsentInterstitial final : InterstitialAd {
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  HandlerId AddOnClosed(std::function<void()>) override { return 0; }
  void RemoveOnClosed(HandlerId) override {}
  void Show() override {}
  void Destroy() override {}
};
struct AbsentRewarded final : RewardedAd {
  void SetOnUserEarnedReward(std::function<void()>) override {}
  void SetOnClosed(std::function<void()>) override {}
  void SetOnFailedToShow(std::function<void(const std::string&)>) override {}
  void Load(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};
struct AbsentPrimary final : PrimaryNetwork {
  std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<AbsentBanner>();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<AbsentInterstitial>();
  }
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string&) override {
    return std::make_shared<AbsentRewarded>();
  }
};
struct AbsentSecondary final : SecondaryNetwork {
  void Initialize(const std::string&, bool, InitializationListener) override {}
  bool IsInitialized() const override { return false; }
  void Load(const std::string&, LoadListener&) override {}
  void Show(const std::string&, ShowListener&) override {}
  void SetBannerPosition(BannerPosition) override {}
  void LoadBanner(const std::string&, std::function<void()>,
                  std::function<void(BannerError, const std::string&)>) override {}
  bool IsBannerLoaded() const override { return false; }
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
};

std::unique_ptr<PrimaryNetwork> primary;
std::unique_ptr<SecondaryNetwork> secondary;
const StaticReset reset_([] {
  primary = nullptr;
  secondary = nullptr;
});

template <class Network, class Absent>
Network& InstalledOrAbsent(std::unique_ptr<Network>& installed, const char* which) {
  if (!installed) {
    Log::Warning("ads: no {} ad network is installed; its advertisements never load", which);
    installed = std::make_unique<Absent>();
  }
  return *installed;
}

}  // namespace

void InstallNoNetworks() {
  primary = std::make_unique<AbsentPrimary>();
  secondary = std::make_unique<AbsentSecondary>();
}

PrimaryNetwork& Primary() { return InstalledOrAbsent<PrimaryNetwork, AbsentPrimary>(primary, "primary"); }
void SetPrimaryNetwork(std::unique_ptr<PrimaryNetwork> network) { primary = std::move(network); }

SecondaryNetwork& Secondary() {
  return InstalledOrAbsent<SecondaryNetwork, AbsentSecondary>(secondary, "secondary");
}
void SetSecondaryNetwork(std::unique_ptr<SecondaryNetwork> network) { secondary = std::move(network); }

std::string_view NameOf(InitializationError error) {
  switch (error) {
    case InitializationError::Internal:
      return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

std::string_view NameOf(LoadError error) {
  switch (error) {
    case LoadError::Initialize:
      return "INITIALIZE_FAILED";
    case LoadError::Internal:
      return "INTERNAL_ERROR";
    case LoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case LoadError::NoFill:
      return "NO_FILL";
    case LoadError::Timeout:
      return "TIMEOUT";
  }
  return "UNKNOWN";
}

std::string_view NameOf(ShowError error) {
  switch (error) {
    case ShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case ShowError::NotReady:
      return "NOT_READY";
    case ShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case ShowError::NoConnection:
      return "NO_CONNECTION";
    case ShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case ShowError::Internal:
      return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

std::string_view NameOf(BannerError error) {
  switch (error) {
    case BannerError::Unknown:
      return "UNKNOWN";
    case BannerError::Native:
      return "NATIVE";
    case BannerError::WebView:
      return "WEBVIEW";
    case BannerError::NoFill:
      return "NO_FILL";
  }
  return "UNKNOWN";
}

}  // namespace rt::adsdk
