#pragma once
// The primary ad network's SDK as the app uses it: a banner, interstitials and rewarded
// advertisements with their load, show, hide and destroy operations and events.
//
// Threading: the banner's and the rewarded advertisement's events, like a real mobile SDK's, may
// arrive on a thread of the network, never on the main thread; a handler must only hand its news
// over (MainThreadQueue, an atomic) and touch nothing of the main thread. The interstitial's closed
// event arrives on the main thread. Handlers are set before the first load; setting one replaces
// the previous one.
//
// Only the interface lives here: the program installs a network at its start with SetPrimaryNetwork
// (the simulator of platform/ads_sim/ on the desktop, an implementation over the real SDK on a
// device).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt::adsdk {

// A plain ad request: no keywords, targeting or extras.
struct AdRequest {};

enum class AdSize { SmartBanner };  // full width, height by the screen
enum class AdPosition { Bottom };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetOnLoaded(std::function<void()> handler) = 0;                                  // any thread
  virtual void SetOnFailedToLoad(std::function<void(const std::string& message)> handler) = 0;  // any thread
  virtual void Load(const AdRequest& request) = 0;  // shows itself once loaded
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  using HandlerId = std::uint64_t;
  virtual ~InterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // The closed event (main thread), fired when the user closes the shown interstitial.
  virtual HandlerId AddOnClosed(std::function<void()> handler) = 0;
  virtual void RemoveOnClosed(HandlerId id) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  // Any thread. When the user earned the reward, that event comes before the closed one.
  virtual void SetOnUserEarnedReward(std::function<void()> handler) = 0;
  virtual void SetOnClosed(std::function<void()> handler) = 0;
  // Any thread: a show that could not start (nothing loaded, the network refused it).
  virtual void SetOnFailedToShow(std::function<void(const std::string& message)> handler) = 0;
  virtual void Load(const AdRequest& request) = 0;  // again after each use
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class PrimaryNetwork {
 public:
  virtual ~PrimaryNetwork() = default;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
};

// The installed network. With none installed: one warning line, then an absent network on which
// nothing ever loads (never a stand-in that shows advertisements). Main thread only.
PrimaryNetwork& Primary();
void SetPrimaryNetwork(std::unique_ptr<PrimaryNetwork> network);
// Installs, as both networks, ones that never fill, without the missing network's warning: for a run
// that shows no advertisement on purpose (an exported loop).
void InstallNoNetworks();

}  // namespace rt::adsdk
