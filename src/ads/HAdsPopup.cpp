#include "ads/HAdsPopup.h"

#include <fmt/format.h>

#include "ads/AdmobController.h"
#include "ads/SecondaryAdsWrapper.h"
#include "audio/HSound.h"
#include "kit/HToast.h"
#include "kit/RewardOffer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "state/Stats.h"
#include "util/LanguageController.h"

using Ads::ShowResult;

rt::EventStream<bool>& HAdsPopup::eventOk = RewardOffer::eventOk;
rt::DisposableBag& HAdsPopup::disPopup = RewardOffer::disPopup;
bool HAdsPopup::isOpen = false;
std::int64_t HAdsPopup::backClosedFrame_ = -1;
const rt::StaticReset HAdsPopup::reset_([] {
  isOpen = false;
  backClosedFrame_ = -1;
});

namespace {

bool IsTestMode() {
  Stats* stats = Stats::Inst();
  return stats && stats->stats && stats->stats->isTestMode;
}

}  // namespace

void HAdsPopup::Init(int num, int reward, int cost, int coin) {
  for (HAdsPopup* popup : rt::World::Current().FindAll<HAdsPopup>(rt::World::Inactive::Include))
    if (popup->Owner().BelongsToLoadedScene()) {
      popup->init(num, reward, cost, coin);
      return;
    }
  rt::Log::Error("Не могу найти popup с рекламой");
}

bool HAdsPopup::BackKeyTaken() { return isOpen || backClosedFrame_ == rt::Time::FrameCount(); }

void HAdsPopup::init(int num, int reward, int cost, int coin) {
  // A second opening while open must not take the paused scale for the one to restore.
  if (!isOpen || !IsActive()) tempTimeScale = rt::Time::TimeScale();
  isOpen = true;
  rt::Time::SetTimeScale(0);
  disPopup.Clear();
  Owner().SetActive(true);
  typePopup = num;
  rt::Ref<HAdsPopup> self(this);
  eventOk
      .Subscribe([self](bool) {
        if (self) self->Close();
      })
      .AddTo(disPopup);
  SetMessage(num, reward, cost, coin);
}

void HAdsPopup::SetMessage(int num, int reward, int cost, int coin) {
  rt::Text* text = messageText.Get();
  if (!text) {
    rt::Log::Error("HAdsPopup on \"{}\": field \"messageText\" is not set; the question is not shown",
                   Owner().Name());
    return;
  }
  switch (num) {
    case 0:
      text->SetText(LanguageController::Format("popup_coins_for_ads", fmt::arg("reward", reward)));
      break;
    case 1:
      text->SetText(LanguageController::Format("popup_coins_short",
                                               fmt::arg("shortfall", static_cast<long long>(cost) - coin),
                                               fmt::arg("reward", reward)));
      break;
    case 2:
      text->SetText(LanguageController::Format("popup_buy", fmt::arg("cost", cost)));
      break;
    case 3:
      text->SetText(LanguageController::GetString("popup_continue"));
      break;
    default:
      break;
  }
}

void HAdsPopup::BtnYes() {
  HSound::Click();
  if (typePopup != 2) {
    const bool testMode = IsTestMode();
    rt::Ref<HAdsPopup> self(this);
    if (!testMode && Ads::AdmobController::isRewardLoaded()) {
      // The first result ends both: a failed show leaves the popup open for another yes.
      getResult.AsObservable()
          .Take(1)
          .Filter([](ShowResult r) { return r == ShowResult::Finished; })
          .ObserveOnMainThread()
          .Subscribe([](ShowResult) { eventOk.Publish(true); })
          .AddTo(disPopup);
      getResult.AsObservable()
          .Take(1)
          .Filter([](ShowResult r) { return r == ShowResult::Skipped; })
          .ObserveOnMainThread()
          .Subscribe([self](ShowResult) {
            if (self) self->Close();
          })
          .AddTo(disPopup);
      Ads::AdmobController::ShowReward([self](ShowResult r) {
        if (self) self->getResult.Publish(r);
      });
      return;
    }
    if (!testMode && SecondaryAdsWrapper::IsReady(kRewardedPlacement)) {
      getResultSecondary.AsObservable()
          .Take(1)
          .Subscribe([](ShowResult r) {
            if (r == ShowResult::Finished) eventOk.Publish(true);
          })
          .AddTo(disPopup);
      SecondaryAdsWrapper::Show(kRewardedPlacement, [self](ShowResult r) {
        if (self) self->getResultSecondary.Publish(r);
      });
      return;
    }
    Close();
    if (!testMode) {
      HToast::Show(LanguageController::GetString("ads_failed"));
      return;
    }
    HToast::Show(LanguageController::GetString("test_reward"));
  }
  eventOk.Publish(true);
}

void HAdsPopup::BtnNo() {
  HSound::ClickBack();
  Close();
}

void HAdsPopup::OnActivate() {
  rt::Ref<HAdsPopup> self(this);
  if (rt::Button* yes = yesButton.Get())
    yes->OnClick()
        .Subscribe([self](rt::Unit) {
          if (self) self->BtnYes();
        })
        .UntilDeactivated(*this);
  if (rt::Button* no = noButton.Get())
    no->OnClick()
        .Subscribe([self](rt::Unit) {
          if (self) self->BtnNo();
        })
        .UntilDeactivated(*this);
}

void HAdsPopup::OnUpdate() {
  if (!rt::Input::GetKeyDown(rt::Key::Back)) return;
  backClosedFrame_ = rt::Time::FrameCount();
  Close();
}

void HAdsPopup::OnDeactivate() {
  if (!isOpen) return;  // a popup authored active, deactivated before it was ever opened
  isOpen = false;
  rt::Time::SetTimeScale(tempTimeScale);
}
