#pragma once
// A button that guards an item behind a lock. While the item is locked the button shows a padlock
// (unlocked by watching an advertisement) or a coin badge with the price, and a tap opens the
// reward popup with the matching offer; a tap on an open or free button is passed on as a
// lock-button click on `onClickLockButton` (the start screen turns "choose" ones into navigation).
//
//   HButtonLock::AsObservable("choose", [](HButtonLock& b) { Open(b.id); });
//
// Lock key: `idText` when set, else (chooseNum, typeNum, id) joined as "c_t_i" (Setting::ItemKey),
// where chooseNum is Setting::choose for `openOne` buttons and 0 for the others. Costs come from
// DataBase: > 0 coins, -1 an advertisement, 0 (or no entry, with Setting's warning) free.
//
// Every activation re-reads the key, the cost and the lock from the store, then shows them:
// `numLock` 0 open, 1 locked behind an advertisement (padlock), 2 locked behind a price (badge and
// `costText`). A tap on a locked button, by the first matching row:
//   cost -1          popup 3 (advertisement)  watched: the item opens for good (openConstantly:
//                                             nothing is stored and the tap is passed on at once)
//   coins < cost     popup 1 (earn coins)     watched: coinForAds coins; the item stays locked
//   coins >= cost    popup 2 (purchase)       yes: the price is paid, the item opens, `buyEvent`
// After an unlock or a purchase nothing is passed on: the user taps again to enter.
//
// Traps:
//  - The button is also an HButton: every tap goes out on HButton::onClick first, locked or not.
//  - The click flow listens on the click bus for its own nameObject and id, so two lock buttons
//    that share both react together to a tap on either.
//  - `openConstantly` buttons never change their view.
//  - Under a non-interactable UiGroup a tap still goes out on the click bus, but the lock button
//    neither asks nor lets it through.

#include <functional>
#include <string>

#include "kit/HButton.h"
#include "platform/rx/EventStream.h"
#include "platform/rx/ReactiveValue.h"

namespace rt {
class Text;
}

class HButtonLock : public HButton {
 public:
  enum class TypeButtonLock { openOne = 0, openAllChoose = 1, openConstantly = 2 };

  // Taps let through (open or free items; advertisement unlocks of openConstantly buttons).
  // Process-wide.
  static rt::EventStream<rt::Ref<HButtonLock>> onClickLockButton;
  // The nameObject of a button right after a purchase with coins. Process-wide.
  static rt::EventStream<std::string> buyEvent;

  rt::Ref<rt::Image> lockImage;      // padlock, shown when numLock is 1
  rt::Ref<rt::SceneObject> coinObj;  // coin badge, shown when numLock is 2
  rt::Ref<rt::Text> costText;        // shows `cost`
  TypeButtonLock typeButton = TypeButtonLock::openOne;
  int typeNum = 0;                    // the middle part of the lock key
  std::string idText;                 // a free-text lock key; empty: built from the numbers
  int cost = 0;                       // read at activation
  int chooseNum = 0;                  // the first part of the lock key, set at activation
  rt::ReactiveValue<int> numLock{0};  // 0 open, 1 advertisement, 2 price

  // Refreshes the padlock, the badge and the price text (nothing for openConstantly).
  void SetView();
  // The let-through taps of the lock buttons named `name` (exact): onClickLockButton filtered by name.
  static rt::Observable<rt::Ref<HButtonLock>> PassedTaps(std::string name);
  // Calls `action` for every let-through tap of a lock button named `name`, for as long as the
  // stream lives.
  static void AsObservable(const std::string& name, std::function<void(HButtonLock&)> action);

 protected:
  void OnActivate() override;

 private:
  std::string LockKey() const;
  bool IsItemOpen() const;
  void ClickFlow();
  void UnlockByAdvertisement();
  void Purchase();
};
