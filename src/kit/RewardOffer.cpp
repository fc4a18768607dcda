#include "kit/RewardOffer.h"

#include "platform/core/Log.h"

rt::EventStream<bool> RewardOffer::eventOk;
rt::DisposableBag RewardOffer::disPopup;
RewardOffer::Opener RewardOffer::open = nullptr;
const rt::StaticReset RewardOffer::reset_([] {
  disPopup.Clear();
  eventOk = {};
});

void RewardOffer::Open(int num, int reward, int cost, int coin) {
  if (!open) {
    rt::Log::Error("RewardOffer: no reward popup is installed; offer {} is not shown", num);
    return;
  }
  open(num, reward, cost, coin);
}
