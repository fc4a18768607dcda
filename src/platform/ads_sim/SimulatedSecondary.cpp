/*
 * Simulates the secondary network, whose initialisation, loads and shows are identified by
 * placement id and reported to listeners on the main thread. Initialize must have succeeded before
 * Load or Show gets past its first check. Results are delivered through AdSimHost::After, so no
 * listener is called inside the method that caused the event. What has been initialised and loaded
 * lives in a shared State that delayed work holds too.
 */
#include <map>

#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/ads_sim/SimulatedAds.h"

namespace rt::adsim {

using namespace adsdk;  // the interfaces these simulate
namespace {

const NetworkProfile& Profile() { return CurrentAdsProfile().secondary; }

// The profile entry of a placement: by the kind its id names ("Android_Rewarded"...).
const AdKindProfile& KindOf(const std::string& placementId) {
  // "Rewarded" is tested first, so an id containing both words counts as rewarded. The search is
  // case-sensitive, and an id with neither word gets the interstitial entry.
  if (placementId.find("Rewarded") != std::string::npos) return Profile().rewarded;
  if (placementId.find("Banner") != std::string::npos) return Profile().banner;
  return Profile().interstitial;
}

class SimSecondary final : public SecondaryNetwork {
 public:
  void Initialize(const std::string&, bool, InitializationListener listener) override {
    const NetworkProfile& network = Profile();
    // The outcome is captured now, so a profile set during the wait does not change this
    // initialisation.
    AdSimHost::Get().After(network.initSeconds, [state = state_, listener = std::move(listener),
                                                 succeeds = network.initializes] {
      if (succeeds) {
        // Set before the listener is told, so onComplete may call Load at once.
        state->initialized = true;
        if (listener.onComplete) listener.onComplete();
      } else if (listener.onFailed) {
        listener.onFailed(InitializationError::Internal, "The network could not be reached");
      }
    });
  }
  bool IsInitialized() const override { return state_->initialized; }

  // The listener is captured by reference and must stay alive until its event has arrived. The
  // placement id is copied, so the caller's string need not.
  void Load(const std::string& placementId, LoadListener& listener) override {
    if (!state_->initialized) {
      AdSimHost::Get().After(0, [placementId, &listener] {
        listener.OnAdFailedToLoad(placementId, LoadError::Initialize, "The network is not initialised");
      });
      return;
    }
    const AdKindProfile& kind = KindOf(placementId);
    AdSimHost::Get().After(kind.loadSeconds, [state = state_, placementId, &listener, fill = kind.fill] {
      if (DrawChance(fill)) {
        // A load without a fill leaves this entry alone, so an advertisement loaded earlier for
        // the placement stays ready.
        state->loaded[placementId] = true;
        listener.OnAdLoaded(placementId);
      } else {
        listener.OnAdFailedToLoad(placementId, LoadError::NoFill, "No ad to show for " + placementId);
      }
    });
  }

  void Show(const std::string& placementId, ShowListener& listener) override {
    const AdKindProfile& kind = KindOf(placementId);
    AdSimHost& host = AdSimHost::Get();
    // Captures by reference because it is used only before Show returns. The work it schedules has
    // its own copies of the id, error and message, and refers only to the listener.
    auto fail = [&](ShowError error, std::string message) {
      host.After(0, [placementId, &listener, error, message = std::move(message)] {
        listener.OnAdShowFailure(placementId, error, message);
      });
    };
    if (!state_->initialized) return fail(ShowError::NotInitialized, "The network is not initialised");
    // operator[] adds a false entry for a placement not seen before, so an unknown id is reported
    // as not ready.
    if (!state_->loaded[placementId]) return fail(ShowError::NotReady, placementId + " is not ready");
    if (host.IsShowingFullScreen()) return fail(ShowError::AlreadyShowing, "An ad is already showing");
    // Drawn only once the other checks have passed, and before the fill is used up, so after this
    // failure the placement can be shown again without a load.
    if (DrawChance(kind.showFailure))
      return fail(ShowError::VideoPlayerError, "The video could not be played");
    state_->loaded[placementId] = false;
    // Scheduled before the advertisement opens, and so before the completion event, which is
    // scheduled when it closes.
    host.After(0, [placementId, &listener] { listener.OnAdShowStart(placementId); });
    // Compares addresses, not values: KindOf returns a reference into the current profile, so this
    // is true exactly when it chose the rewarded entry, even if both entries hold equal numbers.
    const bool rewarded = &kind == &Profile().rewarded;
    host.ShowFullScreen(
        {.label = rewarded ? "secondary network · rewarded" : "secondary network · interstitial",
         .seconds = kind.seconds,
         .viewer = kind.viewer,
         .rewarded = rewarded,
         .onEarned = {},
         .onClosed = [placementId, &listener](bool complete) {
           // Reported from the frame loop, as the network reports everything.
           AdSimHost::Get().After(0, [placementId, &listener, complete] {
             // The host's earned flag is the only sign of a reward here, which is why onEarned is
             // left empty: the app learns of it from the Completed state.
             listener.OnAdShowComplete(
                 placementId, complete ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
           });
         }});
  }

  // Has no effect, as the host draws its banner strips at the bottom of the screen.
  void SetBannerPosition(BannerPosition) override {}
  void LoadBanner(const std::string&, std::function<void()> onLoaded,
                  std::function<void(BannerError, const std::string&)> onError) override {
    const AdKindProfile& kind = Profile().banner;
    AdSimHost::Get().After(kind.loadSeconds, [state = state_, onLoaded = std::move(onLoaded),
                                              onError = std::move(onError), fill = kind.fill] {
      if (DrawChance(fill)) {
        state->bannerLoaded = true;
        if (onLoaded) onLoaded();
      } else if (onError) {
        onError(BannerError::NoFill, "No banner to show");
      }
    });
  }
  bool IsBannerLoaded() const override { return state_->bannerLoaded; }
  void ShowBanner(const std::string&) override {
    // Ignored until a banner load has filled; the request is not remembered, so the app has to
    // call again after onLoaded.
    if (state_->bannerLoaded) AdSimHost::Get().SetBannerVisible(AdSimHost::Network::Secondary, true);
  }
  void HideBanner() override { AdSimHost::Get().SetBannerVisible(AdSimHost::Network::Secondary, false); }

 private:
  // Shared with the work the host runs later, which may outlive a replaced network.
  struct State {
    bool initialized = false;
    bool bannerLoaded = false;
    std::map<std::string, bool> loaded;
  };
  // Delayed work copies this pointer instead of capturing the network itself, so it can write its
  // result after the network object is gone.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

std::unique_ptr<SecondaryNetwork> MakeSimulatedSecondary() { return std::make_unique<SimSecondary>(); }

}  // namespace rt::adsim
