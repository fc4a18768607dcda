#pragma once
// The app's one modal question about coins and advertisements: watch a rewarded advertisement (for
// coins, or to unlock an item) or confirm a purchase. The popup never touches the balance: when the
// user's yes has been honoured it publishes `true` on `eventOk`, and the caller that opened it does
// the work.
//
//   HAdsPopup::Init(0, db.coinForAds, 0, 0);
//   HAdsPopup::eventOk.AsObservable().Take(1)
//       .Subscribe([](bool) { Setting::Inst()->AddCoins(db.coinForAds); })
//       .AddTo(HAdsPopup::disPopup);
//
// Kinds (`num` of Init, kept in `typePopup`):
//   0  coins for an advertisement     "View ads and get <b>reward</b> coins?"
//   1  price above the balance        "Not enough <b>cost - coin</b> coins.\nView ads and get ..."
//   2  purchase                       "Buy the selected item for <b>cost</b> coins?"  (no advertisement)
//   3  unlock by an advertisement     "Continue the game for viewing ads?"
//   other: an advertisement as for 0; the question keeps whatever it showed.
// Russian texts on a Russian device.
//
// Yes (BtnYes, tap sound): a purchase is honoured at once. Otherwise a rewarded advertisement of the
// primary network if one is loaded, else of the secondary network ("Android_Rewarded") if ready,
// else the popup closes with the toast "ads_failed" and nothing is honoured. In test mode no
// advertisement plays: the popup closes, a test toast says so, and the yes is honoured. Outcomes:
//   primary   Finished: honoured (and closed)   Skipped: closed   Failed: stays open
//   secondary Finished: honoured (and closed)   Skipped, Failed or no result: stays open
// No (BtnNo) and the Back key close it; only No plays the back sound.
//
// While open the global time scale is 0; closing, whatever the cause, puts back the scale found at
// the opening. Subscriptions of an opening (the popup's own, the callers' one-shot ones) live in
// `disPopup` until the next opening clears it: a result that comes after a close is still handled.
// The popup's own close handler is subscribed first, so by the time a caller rewards the user the
// popup is closed and the time scale restored.
//
// The lock buttons of the kit reach the popup through RewardOffer, whose opening the app sets to
// Init at the program's start (InstallAppHooks).
//
// Traps:
//  - An opening while the popup is already open keeps the time scale of the first opening, so the
//    game does not stay paused after the close.
//  - A Back key press that the popup takes (open in that frame) is not a screen's Back:
//    BackKeyTaken() tells the screens.

#include <cstdint>

#include "ads/ShowResult.h"
#include "platform/core/Component.h"
#include "platform/core/ProcessStatics.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/rx/EventStream.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

class HAdsPopup : public rt::Component {
 public:
  static constexpr const char* kRewardedPlacement = "Android_Rewarded";

  rt::Ref<rt::Text> messageText;  // the question
  rt::Ref<rt::Button> yesButton;  // runs BtnYes
  rt::Ref<rt::Button> noButton;   // runs BtnNo
  // `true` when the user's yes has been honoured. Process-wide (RewardOffer::eventOk).
  static rt::EventStream<bool>& eventOk;
  int typePopup = 0;                                    // kind of the current opening
  rt::EventStream<Ads::ShowResult> getResult;           // primary network's rewarded results
  rt::EventStream<Ads::ShowResult> getResultSecondary;  // secondary network's rewarded results
  // The subscriptions of the current opening; cleared by the next opening. Process-wide
  // (RewardOffer::disPopup).
  static rt::DisposableBag& disPopup;
  float tempTimeScale = 1;  // the time scale found at the opening
  static bool isOpen;       // from init until the popup is deactivated

  // Opens the first popup of a loaded scene (inactive ones included). None: the error
  // "Не могу найти popup с рекламой" and nothing changes.
  static void Init(int num, int reward, int cost, int coin);
  // True while a popup is open, and in the frame in which the Back key closed one.
  static bool BackKeyTaken();

  void init(int num, int reward, int cost, int coin);
  void BtnYes();
  void BtnNo();

 protected:
  void OnActivate() override;
  void OnUpdate() override;
  void OnDeactivate() override;

 private:
  void SetMessage(int num, int reward, int cost, int coin);
  void Close() { Owner().SetActive(false); }

  static std::int64_t backClosedFrame_;
  static const rt::StaticReset reset_;
};
