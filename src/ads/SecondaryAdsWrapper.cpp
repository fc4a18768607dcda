#include "ads/SecondaryAdsWrapper.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace adsdk = rt::adsdk;

const rt::StaticReset SecondaryAdsWrapper::reset_([] {
  SecondaryAdsWrapper& self = inst();
  self.readyUnitAds_.clear();
  self.retries_.clear();
  self.bannerRoutines_.clear();
  self.callBackShowCompletion = nullptr;
});

SecondaryAdsWrapper& SecondaryAdsWrapper::inst() {
  static SecondaryAdsWrapper wrapper;  // lives for the process: the network keeps it as listener
  return wrapper;
}

bool SecondaryAdsWrapper::IsReady(const std::string& placementId) {
  const auto& ready = inst().readyUnitAds_;
  auto it = ready.find(placementId);
  return it != ready.end() && it->second;
}

void SecondaryAdsWrapper::Load(const std::string& placementId) {
  SecondaryAdsWrapper& self = inst();
  self.readyUnitAds_[placementId] = false;
  self.retries_[placementId].pending.Dispose();  // this load replaces a waiting retry
  adsdk::Secondary().Load(placementId, self);
}

void SecondaryAdsWrapper::Show(const std::string& placementId, ShowAction action) {
  SecondaryAdsWrapper& self = inst();
  self.callBackShowCompletion = [placementId, action = std::move(action)](const std::string& completed,
                                                                          adsdk::ShowCompletionState state) {
    if (completed != placementId) return;
    Ads::ShowResult result;
    switch (state) {
      case adsdk::ShowCompletionState::Completed:
        result = Ads::ShowResult::Finished;
        break;
      case adsdk::ShowCompletionState::Skipped:
        result = Ads::ShowResult::Skipped;
        break;
      case adsdk::ShowCompletionState::Unknown:
        result = Ads::ShowResult::Failed;
        break;
      default:
        return;
    }
    if (action) action(result);
  };
  adsdk::Secondary().Show(placementId, self);
}

void SecondaryAdsWrapper::ShowBanner(rt::Component& host) {
  SecondaryAdsWrapper& self = inst();
  std::erase_if(self.bannerRoutines_, [](const BannerRoutine& b) { return !b.routine.IsRunning(); });
  rt::RoutineHandle routine = host.StartRoutine(WaitUntilBannerLoad());
  if (routine.IsRunning()) self.bannerRoutines_.push_back({&host, routine});
}

void SecondaryAdsWrapper::HideBanner(rt::Component& host) {
  SecondaryAdsWrapper& self = inst();
  for (BannerRoutine& b : self.bannerRoutines_)
    if (b.host.Get() == &host) host.StopRoutine(b.routine);
  std::erase_if(self.bannerRoutines_, [](const BannerRoutine& b) { return !b.routine.IsRunning(); });
  adsdk::Secondary().HideBanner();
}

rt::TimedRoutine SecondaryAdsWrapper::WaitUntilBannerLoad() {
  co_await rt::WaitUntil([] { return adsdk::Secondary().IsInitialized(); });
  adsdk::Secondary().SetBannerPosition(adsdk::BannerPosition::BottomCenter);
  adsdk::Secondary().LoadBanner(
      "Android_Banner", [] {},
      [](adsdk::BannerError error, const std::string& message) {
        rt::Log::Error("{} {}", adsdk::NameOf(error), message);
      });
  co_await rt::WaitUntil([] { return adsdk::Secondary().IsBannerLoaded(); });
  adsdk::Secondary().ShowBanner("Android_Banner");
}

bool SecondaryAdsWrapper::IsFailureLine(std::string_view line) {
  using namespace rt::adsdk;
  auto named = [&](std::string_view code) {
    return line.starts_with(code) && line.substr(code.size(), 1) == " ";
  };
  for (LoadError e : {LoadError::Initialize, LoadError::Internal, LoadError::InvalidArgument,
                      LoadError::NoFill, LoadError::Timeout})
    if (named(NameOf(e))) return true;
  for (ShowError e : {ShowError::NotInitialized, ShowError::NotReady, ShowError::VideoPlayerError,
                      ShowError::NoConnection, ShowError::AlreadyShowing, ShowError::Internal})
    if (named(NameOf(e))) return true;
  for (BannerError e : {BannerError::Unknown, BannerError::Native, BannerError::WebView, BannerError::NoFill})
    if (named(NameOf(e))) return true;
  return false;
}

void SecondaryAdsWrapper::OnAdLoaded(const std::string& placementId) {
  readyUnitAds_[placementId] = true;
  retries_[placementId].nextDelay = kFirstRetrySeconds;
}

void SecondaryAdsWrapper::OnAdFailedToLoad(const std::string& placementId, adsdk::LoadError error,
                                           const std::string& message) {
  rt::Log::Error("{} {}", adsdk::NameOf(error), message);
  readyUnitAds_[placementId] = false;
  Retry& retry = retries_[placementId];
  const double delay = retry.nextDelay;
  retry.nextDelay = std::min(retry.nextDelay * 2, kLongestRetrySeconds);
  retry.pending =
      rt::World::Current().Timers().After(rt::TimeKind::Real, delay, [placementId] { Load(placementId); });
}

void SecondaryAdsWrapper::OnAdShowFailure(const std::string&, adsdk::ShowError error,
                                          const std::string& message) {
  rt::Log::Error("{} {}", adsdk::NameOf(error), message);
}

void SecondaryAdsWrapper::OnAdShowStart(const std::string&) {}

void SecondaryAdsWrapper::OnAdShowClick(const std::string&) {}

void SecondaryAdsWrapper::OnAdShowComplete(const std::string& placementId, adsdk::ShowCompletionState state) {
  Load(placementId);
  if (callBackShowCompletion) callBackShowCompletion(placementId, state);
}
