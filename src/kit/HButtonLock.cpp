#include "kit/HButtonLock.h"

#include "kit/RewardOffer.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "state/Setting.h"

rt::EventStream<rt::Ref<HButtonLock>> HButtonLock::onClickLockButton;
rt::EventStream<std::string> HButtonLock::buyEvent;

namespace {
const rt::StaticReset resetStreams([] {
  HButtonLock::onClickLockButton = {};
  HButtonLock::buyEvent = {};
});
}  // namespace

std::string HButtonLock::LockKey() const {
  return idText.empty() ? Setting::ItemKey(chooseNum, typeNum, id) : idText;
}

bool HButtonLock::IsItemOpen() const {
  Setting* setting = Setting::Inst();
  return !setting || setting->GetOpenItem(LockKey());
}

void HButtonLock::OnActivate() {
  SetOnActivate();
  Setting* setting = Setting::Inst();
  if (!setting)
    rt::Log::Error("HButtonLock \"{}\" on \"{}\": no Setting in the loaded scenes; the item counts as free",
                   nameObject, Owner().Name());
  chooseNum = typeButton == TypeButtonLock::openOne && setting ? setting->choose : 0;
  cost = setting ? setting->GetCostItem(LockKey()) : 0;
  rt::Ref<HButtonLock> self(this);
  numLock
      .Subscribe([self](int) {
        if (self) self->SetView();
      })
      .UntilDeactivated(*this);
  numLock.Set(cost != 0 && !IsItemOpen() ? (cost > 0 ? 2 : 1) : 0);
  Taps(nameObject)
      .Filter([self](const rt::Ref<HButton>& b) { return self && b->id == self->id; })
      .Subscribe([self](const rt::Ref<HButton>&) {
        if (self) self->ClickFlow();
      })
      .UntilDeactivated(*this);
}

void HButtonLock::SetView() {
  if (typeButton == TypeButtonLock::openConstantly) return;
  if (rt::Image* padlock = lockImage.Get()) padlock->Owner().SetActive(numLock.Value() == 1);
  if (rt::SceneObject* badge = coinObj.Get()) badge->SetActive(numLock.Value() == 2);
  if (rt::Text* price = costText.Get()) price->SetText(std::to_string(cost));
}

void HButtonLock::ClickFlow() {
  if (!rt::UiGroup::EffectiveInteractable(Owner())) return;  // a side card of the carousel, say
  Setting* setting = Setting::Inst();
  if (cost == 0 || !setting || setting->GetOpenItem(LockKey())) {
    onClickLockButton.Publish(rt::Ref<HButtonLock>(this));
    return;
  }
  const int coins = setting->coin.Value();
  std::function<void(HButtonLock&)> onYes;
  if (cost == -1) {
    RewardOffer::Open(3, 0, 0, 0);
    onYes = [](HButtonLock& b) { b.UnlockByAdvertisement(); };
  } else if (coins < cost) {
    RewardOffer::Open(1, setting->CoinForAds(), cost, coins);
    onYes = [](HButtonLock&) {
      // Read when the reward comes, as the start screen's offer does.
      if (Setting* s = Setting::Inst()) s->AddCoins(s->CoinForAds());
    };
  } else {
    RewardOffer::Open(2, 0, cost, 0);
    onYes = [](HButtonLock& b) { b.Purchase(); };
  }
  rt::Ref<HButtonLock> self(this);
  RewardOffer::eventOk.AsObservable()
      .Take(1)
      .Subscribe([self, onYes = std::move(onYes)](bool) {
        if (HButtonLock* b = self.Get()) onYes(*b);
      })
      .AddTo(RewardOffer::disPopup);
}

void HButtonLock::UnlockByAdvertisement() {
  if (typeButton == TypeButtonLock::openConstantly) {
    onClickLockButton.Publish(rt::Ref<HButtonLock>(this));
    return;
  }
  if (Setting* setting = Setting::Inst()) setting->OnLockSaveItem(LockKey(), true);
  numLock.Set(0);
}

void HButtonLock::Purchase() {
  Setting* setting = Setting::Inst();
  if (!setting) return;
  setting->AddCoins(-cost);
  setting->OnLockSaveItem(LockKey(), true);
  numLock.Set(0);
  buyEvent.Publish(nameObject);
}

rt::Observable<rt::Ref<HButtonLock>> HButtonLock::PassedTaps(std::string name) {
  return onClickLockButton.AsObservable().Filter(
      [name = std::move(name)](const rt::Ref<HButtonLock>& b) { return b && b->nameObject == name; });
}

void HButtonLock::AsObservable(const std::string& name, std::function<void(HButtonLock&)> action) {
  PassedTaps(name)
      .Subscribe([action = std::move(action)](const rt::Ref<HButtonLock>& b) {
        if (HButtonLock* button = b.Get()) action(*button);
      })
      .Forever();
}
