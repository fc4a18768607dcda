#pragma once
// The secondary ad network's SDK as the app uses it: initialisation with a listener, placements
// loaded and shown with listeners, and a banner. Every listener and callback is called on the main
// thread, from the frame loop, never inside the call that started the operation.
//
// Only the interface lives here: the program installs a network at its start with SetSecondaryNetwork
// (the simulator of platform/ads_sim/ on the desktop, an implementation over the real SDK on a
// device).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt::adsdk {

enum class InitializationError { Internal, InvalidArgument, AdBlockerDetected };
enum class LoadError { Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, VideoPlayerError, NoConnection, AlreadyShowing, Internal };
enum class BannerError { Unknown, Native, WebView, NoFill };
// How a shown advertisement ended, as the network reports it (these values are the network's).
enum class ShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };
enum class BannerPosition { BottomCenter };

// The names the network gives its codes ("NO_FILL", "INTERNAL_ERROR"...), for log lines.
std::string_view NameOf(InitializationError error);
std::string_view NameOf(LoadError error);
std::string_view NameOf(ShowError error);
std::string_view NameOf(BannerError error);

struct InitializationListener {
  std::function<void()> onComplete;
  std::function<void(InitializationError error, const std::string& message)> onFailed;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error,
                                const std::string& message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnAdShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
  virtual void OnAdShowStart(const std::string& placementId) = 0;
  virtual void OnAdShowClick(const std::string& placementId) = 0;
  virtual void OnAdShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class SecondaryNetwork {
 public:
  virtual ~SecondaryNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, InitializationListener listener) = 0;
  virtual bool IsInitialized() const = 0;
  // Listeners must outlive the operation (the app passes one instance that lives for the process).
  virtual void Load(const std::string& placementId, LoadListener& listener) = 0;
  virtual void Show(const std::string& placementId, ShowListener& listener) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void LoadBanner(const std::string& placementId, std::function<void()> onLoaded,
                          std::function<void(BannerError error, const std::string& message)> onError) = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;  // default banner options
  virtual void HideBanner() = 0;                                // hides without destroying
};

// The installed network. With none installed: one warning line, then an absent network on which
// nothing ever loads (never a stand-in that shows advertisements). Main thread only.
SecondaryNetwork& Secondary();
void SetSecondaryNetwork(std::unique_ptr<SecondaryNetwork> network);

}  // namespace rt::adsdk
