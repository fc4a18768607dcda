#pragma once
// The reward popup's contract as the kit's lock buttons use it. The popup itself sits above the kit
// (it plays advertisements and shows toasts), so the app installs its opening here at the
// program's start (InstallAppHooks), and the contract's stream and bag live here;
// HAdsPopup::eventOk and HAdsPopup::disPopup name the same two.
//
//   RewardOffer::Open(2, 0, cost, 0);
//   RewardOffer::eventOk.AsObservable().Take(1).Subscribe(...).AddTo(RewardOffer::disPopup);

#include "platform/core/ProcessStatics.h"
#include "platform/core/Subscription.h"
#include "platform/rx/EventStream.h"

struct RewardOffer {
  using Opener = void (*)(int num, int reward, int cost, int coin);

  // `true` when the user's yes to the open offer has been honoured. Process-wide.
  static rt::EventStream<bool> eventOk;
  // The subscriptions of the current opening; every opening clears it first. Process-wide.
  static rt::DisposableBag disPopup;
  // The popup's opening, installed by InstallAppHooks (code, not state: never reset).
  static Opener open;

  // Opens the offer of kind `num`; with no popup installed, an error and nothing else.
  static void Open(int num, int reward, int cost, int coin);

 private:
  static const rt::StaticReset reset_;
};
