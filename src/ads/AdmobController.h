#pragma once
// The ads controller: the single owner of all advertising, on a root object that survives scene
// loads. It drives the primary network (banner, interstitials, rewarded advertisements) and falls
// back to the secondary one (SecondaryAdsWrapper) when the primary cannot serve.
//
//   Ads::AdmobController::ShowInterstitial();         // every screen change; the gate decides
//   if (Ads::AdmobController::isRewardLoaded())
//     Ads::AdmobController::ShowReward([](Ads::ShowResult r) { ... });  // on the main thread
//
// The interstitial gate (`timeout`) closes for `timeoutAds` seconds of game time after every
// attempt, for `delayAfterRewardAds` after RestartTimerRewardAd, and for `firstDelayNoShowAds`
// during the first-launch period; "first_launch" is stored when that period ends. All gate times
// stand still while the time scale is 0. The banner's load timeout and the 0.5 s before the
// secondary banner run on real time. On a Russian device the banner and the interstitials come
// from the secondary network only.
//
// The primary network's banner and rewarded events arrive on another thread. Their handlers only
// post the news to the main-thread queue; everything else (bannerEvent, rewardEvent, callback)
// lives on the main thread.
//
// Each ShowReward gives its callback exactly one outcome, at the end of a frame: Finished when the
// reward was earned before the dispatch looked, Skipped for a close without it, Failed when nothing
// was loaded or the network could not start the show. Events that come after the outcome was given
// are dropped. Every outcome is followed by a new load of the rewarded advertisement.
//
// Focus: losing it saves the time scale; regaining it restores the saved scale only when a loss
// saved one (a window gets focus when it opens, which must not undo a popup's pause) and nothing
// changed the scale while the app was away: a popup that closed meanwhile (a rewarded
// advertisement's outcome) restored the scale it found, and putting back the 0 saved while it was
// open would freeze the game with nothing on screen to unfreeze it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ShowResult.h"
#include "platform/ads_sdk/PrimaryAds.h"
#include "platform/ads_sdk/SecondaryAds.h"
#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"

namespace Ads {

class AdmobController : public rt::Component {
 public:
  using RewardCallback = std::function<void(ShowResult)>;

  static constexpr const char* BANNER_PLACEMENT = "Android_Banner";
  static constexpr const char* VIDEO_PLACEMENT = "Android_Interstitial";
  static constexpr const char* REWARDED_VIDEO_PLACEMENT = "Android_Rewarded";
  static constexpr const char* kFirstLaunchKey = "first_launch";
  static constexpr float kSecondaryBannerDelay = 0.5f;  // real seconds before the fallback banner

  // Authored.
  std::string bannerId;
  std::string interId;
  std::string rewardId;
  std::string secondaryAdsId;
  float timeoutAds = 20;           // game seconds the gate closes after an interstitial attempt
  float delayAfterRewardAds = 20;  // game seconds of RestartTimerRewardAd
  float admobBannerWaitTime = 20;  // real seconds the primary banner may take
  float firstDelayNoShowAds = 20;  // game seconds of the first-launch period
  bool isFirstLaunch = true;       // overwritten on creation
  bool timeout = true;             // the interstitial gate: true lets an interstitial show

  // Run state (main thread).
  std::shared_ptr<rt::adsdk::InterstitialAd> interstitial;
  std::shared_ptr<rt::adsdk::BannerView> bannerView;
  std::shared_ptr<rt::adsdk::RewardedAd> rewardedAd;
  RewardCallback callback;
  std::function<void()> rewardEvent;
  std::function<void()> bannerEvent;
  std::function<bool()> waitUntil;
  std::function<void()> admobTimeOut;

  static AdmobController* instance();  // the live controller, or nullptr
  static float timeScaleSave;

  static bool isRewardLoaded();
  static void ShowInterstitial();
  // Without a controller the callback gets Failed at once.
  static void ShowReward(RewardCallback callback);
  static void DisableAds();
  static rt::adsdk::AdRequest adRequest() { return {}; }

  void RequestBanner();
  void RestartTimerInterstitialAd();
  void RestartTimerRewardAd();
  void HideAdMobBanner();
  void RemoveBanner();
  void ShowSecondaryBanner();

  // The secondary network's initialisation listener.
  void OnInitializationComplete();
  void OnInitializationFailed(rt::adsdk::InitializationError error, const std::string& message);

  static bool IsRu();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnFirstFrame() override;
  void OnFocusChanged(bool hasFocus) override;

 private:
  void Show();
  void HandleAdClosed();
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestRewardBasedVideo();
  void ShowRewardInternal(RewardCallback cb);
  void AdmobBannerLoaded();
  void AdmobBannerFailedToLoad();
  // The primary network's events, as they reach the main thread.
  void OnBannerLoadedEvent();
  void OnBannerFailedEvent();
  void OnRewardEarnedEvent();
  void OnRewardClosedEvent();
  void OnRewardFailedToShowEvent();
  // Records the outcome of the show waiting for one; `overwrite` replaces one already recorded.
  void RecordRewardOutcome(ShowResult result, bool overwrite);

  rt::TimedRoutine CrtDelayFirstLaunch();
  rt::TimedRoutine TimeoutRoutine();
  rt::TimedRoutine DelayAfterRewardShow();
  rt::TimedRoutine DispatchRewardEvent();
  rt::TimedRoutine AdmobBannerLoadTimeoutRoutine();
  rt::TimedRoutine DispatchBannerEvent();
  rt::TimedRoutine ShowBannerWhenReady();

  rt::RoutineHandle timeoutRoutine_;
  rt::RoutineHandle delayAfterRewardRoutine_;
  rt::RoutineHandle dispatchRewardRoutine_;
  rt::adsdk::InterstitialAd::HandlerId closedHandler_ = 0;
  std::shared_ptr<rt::adsdk::InterstitialAd> closedHandlerOwner_;  // the interstitial it was added to
  bool rewardShowOnNetwork_ = false;  // the pending show went to the network (its events count)
  bool timeScaleSaved_ = false;       // a focus loss saved the time scale
  std::uint64_t timeScaleChangesAtLoss_ = 0;
  bool firstLaunchStartPending_ = false;

  static rt::Ref<AdmobController> instance_;
  static const rt::StaticReset reset_;
};

}  // namespace Ads
