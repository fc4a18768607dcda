/*
 * Runs the app's adverts through one live controller: a banner, interstitials behind a timed gate
 * and rewarded videos, with a secondary network as fallback for the first two. Banner and rewarded
 * events from the primary network are posted to the main thread, where they only store an outcome
 * as a function; a waiting routine then picks it up and acts on it. OnCreate must claim the
 * instance first, because OnActivate, OnFirstFrame and OnFocusChanged return early on any other
 * controller. Showing an interstitial or running a reward timer closes the gate, and the timer
 * routine opens it again.
 */
#include "ads/AdmobController.h"

#include <utility>

#include "ads/SecondaryAdsWrapper.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/SystemLanguage.h"
#include "platform/store/Store.h"

namespace adsdk = rt::adsdk;

namespace Ads {

rt::Ref<AdmobController> AdmobController::instance_;
float AdmobController::timeScaleSave = 1;
const rt::StaticReset AdmobController::reset_([] {
  instance_ = nullptr;
  timeScaleSave = 1;
});

namespace {

// A handler for the primary network's thread: it carries no handle of the main thread (those are
// main-thread only) and posts the news, which then reaches the live controller on the main thread.
std::function<void()> PostToController(const std::shared_ptr<rt::MainThreadQueue>& queue,
                                       void (AdmobController::*event)()) {
  // The handler keeps its own share of the queue, so it can post without going through the world.
  // The controller is looked up when the posted task runs, and with none live the event is
  // dropped.
  return [queue, event] {
    queue->Post([event] {
      if (AdmobController* c = AdmobController::instance()) (c->*event)();
    });
  };
}

}  // namespace

AdmobController* AdmobController::instance() { return instance_.Get(); }

// Goes by the device language, not the country. Banners and interstitials then skip the primary
// network; rewarded adverts do not consult it.
bool AdmobController::IsRu() { return rt::Device::Language() == rt::SystemLanguage::Russian; }

bool AdmobController::isRewardLoaded() {
  AdmobController* c = instance();
  return c && c->rewardedAd && c->rewardedAd->IsLoaded();
}

void AdmobController::ShowInterstitial() {
  // timeout is true once the waiting period has run out, so true means a show is allowed. A call
  // made before that is dropped, not kept for later.
  if (AdmobController* c = instance(); c && c->timeout) c->Show();
}

void AdmobController::ShowReward(RewardCallback cb) {
  if (AdmobController* c = instance())
    c->ShowRewardInternal(std::move(cb));
  else if (cb)
    cb(ShowResult::Failed);
}

// Rewarded adverts stay available. The two pointers are cleared because Show, HideAdMobBanner and
// RemoveBanner test them before use.
void AdmobController::DisableAds() {
  AdmobController* c = instance();
  if (!c) return;
  if (c->bannerView) c->bannerView->Destroy();
  if (c->interstitial) c->interstitial->Destroy();
  c->bannerView = nullptr;
  c->interstitial = nullptr;
}

// ---- Lifecycle

void AdmobController::OnCreate() {
  // A duplicate destroys its whole owner object and leaves the instance untouched.
  if (AdmobController* live = instance(); live && live != this) {
    Owner().Destroy();
    return;
  }
  instance_ = this;
  GetWorld().DontDestroyOnLoad(Owner());
  // A missing key marks the first launch. CrtDelayFirstLaunch writes it only after its wait, so
  // quitting earlier makes the next start count as a first launch again.
  isFirstLaunch = !rt::Store::Current().HasKey(kFirstLaunchKey);
  firstLaunchStartPending_ = isFirstLaunch;
}

// The exchange consumes the pending flag, so a later activation does not begin the first-launch
// delay again.
void AdmobController::OnActivate() {
  // Routines can start only once the component is active, right after its creation.
  if (instance() != this || !std::exchange(firstLaunchStartPending_, false)) return;
  RestartTimerInterstitialAd();
  StartRoutine(CrtDelayFirstLaunch());
}

void AdmobController::OnFirstFrame() {
  if (instance() != this) return;
  // The network may answer after this controller is gone, so the callbacks hold a Ref and check it
  // instead of capturing this.
  rt::Ref<AdmobController> self(this);
  adsdk::Secondary().Initialize(secondaryAdsId, false,
                                {.onComplete =
                                     [self] {
                                       if (AdmobController* c = self.Get()) c->OnInitializationComplete();
                                     },
                                 .onFailed =
                                     [self](adsdk::InitializationError error, const std::string& message) {
                                       if (AdmobController* c = self.Get())
                                         c->OnInitializationFailed(error, message);
                                     }});
  RequestBanner();
  RequestInterstitial();
  RequestRewardedAd();
}

// The scale is put back only if nobody changed it meanwhile. With scale 0.5 and change count 7 at
// the loss, a count still at 7 on return sets 0.5, while 8 leaves the newer scale alone. A gain
// without a saved loss does nothing.
void AdmobController::OnFocusChanged(bool hasFocus) {
  if (instance() != this) return;
  if (!hasFocus) {
    timeScaleSave = rt::Time::TimeScale();
    timeScaleChangesAtLoss_ = rt::Time::TimeScaleChanges();
    timeScaleSaved_ = true;
  } else if (std::exchange(timeScaleSaved_, false) &&
             rt::Time::TimeScaleChanges() == timeScaleChangesAtLoss_) {
    rt::Time::SetTimeScale(timeScaleSave);
  }
}

rt::TimedRoutine AdmobController::CrtDelayFirstLaunch() {
  co_await rt::Wait(rt::GameSeconds{firstDelayNoShowAds});
  rt::Store::Current().SetInt(kFirstLaunchKey, 1);
  isFirstLaunch = false;
}

// ---- Interstitial gate

void AdmobController::RestartTimerInterstitialAd() {
  StopRoutine(timeoutRoutine_);
  timeoutRoutine_ = StartRoutine(TimeoutRoutine());
}

// Both timers are stopped because either one would open the gate at its own end. With 5 s left on
// the interstitial timer and a reward delay of 30 s, the gate must open after 30 s, not 5.
void AdmobController::RestartTimerRewardAd() {
  StopRoutine(timeoutRoutine_);
  StopRoutine(delayAfterRewardRoutine_);
  delayAfterRewardRoutine_ = StartRoutine(DelayAfterRewardShow());
}

rt::TimedRoutine AdmobController::TimeoutRoutine() {
  timeout = false;
  // The length is chosen once, when the wait starts; isFirstLaunch turning false later does not
  // shorten it.
  co_await rt::Wait(rt::GameSeconds{isFirstLaunch ? firstDelayNoShowAds : timeoutAds});
  timeout = true;
}

rt::TimedRoutine AdmobController::DelayAfterRewardShow() {
  timeout = false;
  co_await rt::Wait(rt::GameSeconds{isFirstLaunch ? firstDelayNoShowAds : delayAfterRewardAds});
  timeout = true;
}

// ---- Interstitials

void AdmobController::Show() {
  if (interstitial && interstitial->IsLoaded() && !IsRu()) {
    rt::Ref<AdmobController> self(this);
    // The shown advert is remembered apart from interstitial, which DisableAds or a new request
    // may replace, so HandleAdClosed removes the handler from the right object.
    closedHandlerOwner_ = interstitial;
    closedHandler_ = interstitial->AddOnClosed([self] {
      if (AdmobController* c = self.Get()) c->HandleAdClosed();
    });
    interstitial->Show();
  } else if (SecondaryAdsWrapper::IsReady(VIDEO_PLACEMENT)) {
    SecondaryAdsWrapper::Show(VIDEO_PLACEMENT, nullptr);
  }
  // Reached on every path, so a call that found no advert ready also closes the gate for a full
  // period.
  RestartTimerInterstitialAd();
}

void AdmobController::HandleAdClosed() {
  if (auto owner = std::exchange(closedHandlerOwner_, nullptr)) owner->RemoveOnClosed(closedHandler_);
  RequestInterstitial();
}

// Each request creates a new interstitial, whereas the rewarded advert is one object that is
// loaded again.
void AdmobController::RequestInterstitial() {
  interstitial = adsdk::Primary().CreateInterstitial(interId);
  interstitial->Load(adRequest());
}

// ---- Banner

void AdmobController::RequestBanner() {
  if (IsRu()) {
    StartRoutine(ShowBannerWhenReady());
    return;
  }
  // The condition, the timeout action and both handlers are in place before the load and the
  // routines that depend on them start.
  waitUntil = [this] { return static_cast<bool>(bannerEvent); };
  admobTimeOut = [this] { StartRoutine(ShowBannerWhenReady()); };
  bannerView = adsdk::Primary().CreateBanner(bannerId, adsdk::AdSize::SmartBanner, adsdk::AdPosition::Bottom);
  const auto& queue = GetWorld().MainQueue();
  bannerView->SetOnFailedToLoad([post = PostToController(queue, &AdmobController::OnBannerFailedEvent)](
                                    const std::string&) { post(); });
  bannerView->SetOnLoaded(PostToController(queue, &AdmobController::OnBannerLoadedEvent));
  bannerView->Load(adRequest());
  StartRoutine(AdmobBannerLoadTimeoutRoutine());
  StartRoutine(DispatchBannerEvent());
}

// The first banner outcome is the one acted upon, also when a later one reaches the main thread in
// the same frame, before the dispatch has looked.
void AdmobController::OnBannerLoadedEvent() {
  if (!bannerEvent) bannerEvent = [this] { AdmobBannerLoaded(); };
}

void AdmobController::OnBannerFailedEvent() {
  if (!bannerEvent) bannerEvent = [this] { AdmobBannerFailedToLoad(); };
}

rt::TimedRoutine AdmobController::AdmobBannerLoadTimeoutRoutine() {
  co_await rt::Wait(rt::RealSeconds{admobBannerWaitTime});
  if (admobTimeOut) {
    auto action = admobTimeOut;
    action();
  }
}

rt::TimedRoutine AdmobController::DispatchBannerEvent() {
  co_await rt::WaitUntil(waitUntil);
  auto event = bannerEvent;  // later events only overwrite bannerEvent
  event();
}

void AdmobController::AdmobBannerLoaded() {
  // Cancels the fallback: the timeout routine still wakes, but finds no action to run.
  admobTimeOut = nullptr;
  adsdk::Secondary().HideBanner();
}

void AdmobController::AdmobBannerFailedToLoad() {
  admobTimeOut = nullptr;
  StartRoutine(ShowBannerWhenReady());
}

void AdmobController::ShowSecondaryBanner() { StartRoutine(ShowBannerWhenReady()); }

// Also serves the path where no primary banner was created; hiding it is then a no-op.
rt::TimedRoutine AdmobController::ShowBannerWhenReady() {
  co_await rt::Wait(rt::RealSeconds{kSecondaryBannerDelay});
  SecondaryAdsWrapper::ShowBanner(*this);
  HideAdMobBanner();
}

void AdmobController::HideAdMobBanner() {
  if (bannerView) bannerView->Hide();
}

void AdmobController::RemoveBanner() {
  if (bannerView) bannerView->Destroy();
  if (adsdk::Secondary().IsBannerLoaded()) adsdk::Secondary().HideBanner();
}

// ---- Rewarded advertisements

void AdmobController::RequestRewardedAd() {
  rewardedAd = adsdk::Primary().CreateRewarded(rewardId);
  const auto& queue = GetWorld().MainQueue();
  rewardedAd->SetOnUserEarnedReward(PostToController(queue, &AdmobController::OnRewardEarnedEvent));
  rewardedAd->SetOnClosed(PostToController(queue, &AdmobController::OnRewardClosedEvent));
  rewardedAd->SetOnFailedToShow([post = PostToController(queue, &AdmobController::OnRewardFailedToShowEvent)](
                                    const std::string&) { post(); });
  RequestRewardBasedVideo();
}

void AdmobController::RequestRewardBasedVideo() { rewardedAd->Load(adRequest()); }

void AdmobController::ShowRewardInternal(RewardCallback cb) {
  rewardEvent = nullptr;
  // A show replaces one still waiting for its outcome: one dispatch, one outcome.
  StopRoutine(dispatchRewardRoutine_);
  dispatchRewardRoutine_ = StartRoutine(DispatchRewardEvent());
  if (rewardedAd && rewardedAd->IsLoaded()) {
    callback = std::move(cb);
    // Set before Show, since RecordRewardOutcome ignores outcomes while this is false.
    rewardShowOnNetwork_ = true;
    rewardedAd->Show();
  } else {
    // The failure goes through the dispatch routine too, so the caller hears of it at the end of a
    // frame, not inside this call. The cleared flag keeps late events of an earlier show from
    // replacing it.
    rewardShowOnNetwork_ = false;
    rewardEvent = [cb = std::move(cb)] {
      if (cb) cb(ShowResult::Failed);
    };
  }
}

// Only an earned reward overwrites. If closed and then earned arrive before the dispatch, Skipped
// becomes Finished; in the opposite order Finished stays.
void AdmobController::RecordRewardOutcome(ShowResult result, bool overwrite) {
  if (!rewardShowOnNetwork_) return;  // no show waits for it: a late or stray event
  if (rewardEvent && !overwrite) return;
  rewardEvent = [cb = callback, result] {
    if (cb) cb(result);
  };
}

void AdmobController::OnRewardEarnedEvent() { RecordRewardOutcome(ShowResult::Finished, true); }
void AdmobController::OnRewardClosedEvent() { RecordRewardOutcome(ShowResult::Skipped, false); }
void AdmobController::OnRewardFailedToShowEvent() { RecordRewardOutcome(ShowResult::Failed, false); }

rt::TimedRoutine AdmobController::DispatchRewardEvent() {
  for (;;) {
    co_await rt::EndOfFrame();
    if (rewardEvent) break;
  }
  // The outcome and the flag are cleared before the call, because the callback may start another
  // show that sets them anew.
  auto event = std::exchange(rewardEvent, nullptr);
  rewardShowOnNetwork_ = false;
  event();
  // Loads again after any outcome, including a failure because nothing was loaded, so that a later
  // show can find an advert.
  RequestRewardBasedVideo();
}

// ---- Secondary network

void AdmobController::OnInitializationComplete() {
  rt::Log::Info("Secondary ad network: initialisation complete");
  SecondaryAdsWrapper::Load(VIDEO_PLACEMENT);
  SecondaryAdsWrapper::Load(REWARDED_VIDEO_PLACEMENT);
}

// A failure is only logged: no placement is loaded and no retry is started here.
void AdmobController::OnInitializationFailed(adsdk::InitializationError error, const std::string& message) {
  rt::Log::Info("Secondary ad network: initialisation failed: {} - {}", adsdk::NameOf(error), message);
}

}  // namespace Ads
