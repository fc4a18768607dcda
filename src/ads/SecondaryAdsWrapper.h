#pragma once
// The app's thin layer over the secondary ad network: a ready flag per placement, loads (and
// reloads after every use), shows with the network's completion turned into a ShowResult, and the
// network's banner at the bottom centre once the network is initialised and the banner has loaded.
//
//   SecondaryAdsWrapper::Load("Android_Rewarded");
//   if (SecondaryAdsWrapper::IsReady("Android_Rewarded"))
//     SecondaryAdsWrapper::Show("Android_Rewarded", [](Ads::ShowResult r) { ... });
//
// The network calls back on the main thread. Only the latest Show learns its outcome; a completion
// of another placement is ignored by it. A show failure is logged and reports nothing.
//
// A load failure is logged and the placement loads again after a delay that starts at 1 s and
// doubles up to 60 s, back to 1 s after a success: without a network an immediate reload would
// spin. The delay runs on real time, so a paused game does not hold it up.
//
// The network itself is initialised by the ads controller (Ads::AdmobController).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/ShowResult.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/core/TimedRoutine.h"

namespace rt {
class Component;
}

class SecondaryAdsWrapper final : public rt::adsdk::LoadListener, public rt::adsdk::ShowListener {
 public:
  using ShowAction = std::function<void(Ads::ShowResult)>;
  using CompletionReceiver =
      std::function<void(const std::string& placementId, rt::adsdk::ShowCompletionState)>;

  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 60;

  // The single instance, the listener of every load and show; created at its first use.
  static SecondaryAdsWrapper& inst();

  static bool IsReady(const std::string& placementId);  // false for a placement never loaded
  // Whether a log line is one of the network failures this wrapper logs as errors by design
  // ("NO_FILL No ad to show for ..."): the soak tells them from faults with it.
  static bool IsFailureLine(std::string_view line);
  static void Load(const std::string& placementId);
  // `action` may be empty; the placement reloads on completion either way.
  static void Show(const std::string& placementId, ShowAction action);
  // Starts WaitUntilBannerLoad on `host`, whose frame loop runs it; each call starts one more.
  static void ShowBanner(rt::Component& host);
  // Stops the banner routines running on `host`, then hides the banner without destroying it.
  static void HideBanner(rt::Component& host);

  const std::map<std::string, bool>& readyUnitAds() const { return readyUnitAds_; }
  CompletionReceiver callBackShowCompletion;

  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, rt::adsdk::LoadError error,
                        const std::string& message) override;
  void OnAdShowFailure(const std::string& placementId, rt::adsdk::ShowError error,
                       const std::string& message) override;
  void OnAdShowStart(const std::string& placementId) override;
  void OnAdShowClick(const std::string& placementId) override;
  void OnAdShowComplete(const std::string& placementId, rt::adsdk::ShowCompletionState state) override;

 private:
  struct Retry {
    double nextDelay = kFirstRetrySeconds;
    rt::Subscription pending;  // the waiting reload, if any
  };
  struct BannerRoutine {
    rt::Ref<rt::Component> host;
    rt::RoutineHandle routine;
  };

  static rt::TimedRoutine WaitUntilBannerLoad();

  std::map<std::string, bool> readyUnitAds_;
  std::map<std::string, Retry> retries_;
  std::vector<BannerRoutine> bannerRoutines_;
  static const rt::StaticReset reset_;
};
