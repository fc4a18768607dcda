/*
 * Simulates the primary network's banner, interstitial and rewarded advertisements. A Load copies
 * the fill probability, waits through AdSimHost::After and draws the result on the main thread
 * when the wait ends. Banner and rewarded events then go through OnNetworkThread, while
 * interstitial close handlers run directly from the host's onClosed. An interstitial or rewarded
 * show needs a filled load and uses it up. The state flags stay on the main thread, so only the
 * handlers are behind a lock.
 */
#include <mutex>
#include <vector>

#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/ads_sim/NetworkThread.h"
#include "platform/ads_sim/SimulatedAds.h"
#include "platform/device/Random.h"

namespace rt::adsim {

using namespace adsdk;  // the interfaces these simulate

// The comparison is strict: at 0.3 a drawn 0.2 succeeds and a drawn 0.3 does not.
bool DrawChance(float probability) {
  if (probability >= 1) return true;
  if (probability <= 0) return false;
  return Random::Value() < probability;
}

namespace {

const NetworkProfile& Profile() { return CurrentAdsProfile().primary; }

// A handler that the main thread sets and the network thread calls.
template <class... Args>
class SharedHandler {
 public:
  void Set(std::function<void(Args...)> f) {
    std::lock_guard lock(mutex_);
    f_ = std::move(f);
  }
  void Call(Args... args) {
    // The handler is copied under the lock and called outside it, so it may call Set itself
    // without deadlock, and the main thread never waits for a running handler. A handler replaced
    // during a call still finishes that call.
    std::function<void(Args...)> f;
    {
      std::lock_guard lock(mutex_);
      f = f_;
    }
    if (f) f(args...);
  }

 private:
  std::mutex mutex_;
  std::function<void(Args...)> f_;
};

// Must be owned by a shared_ptr, as CreateBanner arranges, because Load uses weak_from_this.
class SimBanner final : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  void SetOnLoaded(std::function<void()> handler) override { onLoaded_.Set(std::move(handler)); }
  void SetOnFailedToLoad(std::function<void(const std::string&)> handler) override {
    onFailed_.Set(std::move(handler));
  }
  void Load(const AdRequest&) override {
    const AdKindProfile& kind = Profile().banner;
    // A weak reference, so a pending load does not keep a banner alive that the app has let go;
    // its result is then dropped without an event.
    std::weak_ptr<SimBanner> weak = weak_from_this();
    AdSimHost::Get().After(kind.loadSeconds, [weak, fill = kind.fill] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      AdSimHost& host = AdSimHost::Get();
      if (DrawChance(fill)) {
        // A banner hidden while its load was running stays off the screen but still reports that
        // it loaded.
        if (!self->hidden_) host.SetBannerVisible(AdSimHost::Network::Primary, true);
        // The strong reference keeps the handlers alive until the network thread has run this
        // work.
        host.OnNetworkThread([self] { self->onLoaded_.Call(); });
      } else {
        host.OnNetworkThread([self] { self->onFailed_.Call("No fill"); });
      }
    });
  }
  void Hide() override {
    hidden_ = true;
    AdSimHost::Get().SetBannerVisible(AdSimHost::Network::Primary, false);
  }
  void Destroy() override {
    // A load still waiting sees this flag and ends without showing the strip or reporting
    // anything.
    destroyed_ = true;
    Hide();
  }

 private:
  SharedHandler<> onLoaded_;
  SharedHandler<const std::string&> onFailed_;
  bool hidden_ = false;     // main thread
  bool destroyed_ = false;  // main thread
};

class SimInterstitial final : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  void Load(const AdRequest&) override {
    const AdKindProfile& kind = Profile().interstitial;
    std::weak_ptr<SimInterstitial> weak = weak_from_this();
    AdSimHost::Get().After(kind.loadSeconds, [weak, fill = kind.fill] {
      // The draw is assigned, not merged: a second load that finds nothing also clears an earlier
      // fill.
      if (auto self = weak.lock(); self && !self->destroyed_) self->loaded_ = DrawChance(fill);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  HandlerId AddOnClosed(std::function<void()> handler) override {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    closed_.push_back({++lastId_, std::move(handler)});
    return lastId_;
  }
  void RemoveOnClosed(HandlerId id) override {
    std::erase_if(closed_, [id](const auto& h) { return h.first == id; });
  }
  void Show() override {
    const AdKindProfile& kind = Profile().interstitial;
    AdSimHost& host = AdSimHost::Get();
    // A refused show returns without any event. The draw comes last, so a show refused for another
    // reason does not advance the random sequence, and one that fails by chance keeps its fill for
    // another try.
    if (!loaded_ || destroyed_ || host.IsShowingFullScreen() || DrawChance(kind.showFailure)) return;
    loaded_ = false;
    std::weak_ptr<SimInterstitial> weak = weak_from_this();
    host.ShowFullScreen({.label = "primary network · interstitial",
                         .seconds = kind.seconds,
                         .viewer = kind.viewer,
                         .rewarded = false,
                         .onEarned = {},
                         .onClosed = [weak](bool) {
                           auto self = weak.lock();
                           if (!self || self->destroyed_) return;
                           // Because the loop runs over the copy, a handler removed by an earlier
                           // one still runs this time. The local self keeps the object alive until
                           // the loop ends.
                           auto handlers = self->closed_;  // a handler may remove itself
                           for (auto& [id, handler] : handlers) handler();
                         }});
  }
  void Destroy() override {
    destroyed_ = true;
    loaded_ = false;
    closed_.clear();
  }

 private:
  bool loaded_ = false;
  bool destroyed_ = false;
  HandlerId lastId_ = 0;
  std::vector<std::pair<HandlerId, std::function<void()>>> closed_;
};

// Loads hold this object weakly, but a show holds it strongly, so the reward and close events
// arrive even if the app drops the advertisement while it is on screen.
class SimRewarded final : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  void SetOnUserEarnedReward(std::function<void()> handler) override { onEarned_.Set(std::move(handler)); }
  void SetOnClosed(std::function<void()> handler) override { onClosed_.Set(std::move(handler)); }
  void SetOnFailedToShow(std::function<void(const std::string&)> handler) override {
    onFailedToShow_.Set(std::move(handler));
  }
  void Load(const AdRequest&) override {
    const AdKindProfile& kind = Profile().rewarded;
    std::weak_ptr<SimRewarded> weak = weak_from_this();
    AdSimHost::Get().After(kind.loadSeconds, [weak, fill = kind.fill] {
      if (auto self = weak.lock()) self->loaded_ = DrawChance(fill);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    const AdKindProfile& kind = Profile().rewarded;
    AdSimHost& host = AdSimHost::Get();
    auto self = shared_from_this();
    // The first reason that applies is reported, and the draw is made only when the other two do
    // not apply. A failed show leaves loaded_ as it was.
    const char* failure = !loaded_                       ? "The ad is not ready"
                          : host.IsShowingFullScreen()   ? "An ad is already showing"
                          : DrawChance(kind.showFailure) ? "The ad could not be shown"
                                                         : nullptr;
    if (failure) {
      // The pointer can be captured as it is because it refers to a string literal, which outlives
      // the work.
      host.OnNetworkThread([self, failure] { self->onFailedToShow_.Call(failure); });
      return;
    }
    loaded_ = false;
    // The host calls onEarned before onClosed, and the network thread keeps posting order, so the
    // app's reward handler runs before its close handler.
    host.ShowFullScreen(
        {.label = "primary network · rewarded",
         .seconds = kind.seconds,
         .viewer = kind.viewer,
         .rewarded = true,
         .onEarned = [self] { AdSimHost::Get().OnNetworkThread([self] { self->onEarned_.Call(); }); },
         .onClosed = [self](bool) { AdSimHost::Get().OnNetworkThread([self] { self->onClosed_.Call(); }); }});
  }

 private:
  SharedHandler<> onEarned_;
  SharedHandler<> onClosed_;
  SharedHandler<const std::string&> onFailedToShow_;
  bool loaded_ = false;  // main thread
};

// Ad unit ids, size and position have no effect; behaviour comes from the profile alone. Objects
// are made with make_shared because their methods need a shared owner.
class SimPrimary final : public PrimaryNetwork {
 public:
  std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<SimBanner>();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<SimInterstitial>();
  }
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string&) override {
    return std::make_shared<SimRewarded>();
  }
};

}  // namespace

std::unique_ptr<PrimaryNetwork> MakeSimulatedPrimary() { return std::make_unique<SimPrimary>(); }

}  // namespace rt::adsim
