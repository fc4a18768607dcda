#pragma once
// The app's game state: the coin balance, which items are locked and what they cost, and the
// chosen illusion. Coins and locks persist in the store ("coin", one int key per item: 1 locked,
// 0 open); the first run seeds the store from DataBase.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/rx/ReactiveValue.h"
#include "state/AccountBase.h"
#include "state/DataBase.h"

class Setting : public rt::Component {
 public:
  // The live instance: the first Setting of a loaded scene (inactive ones included), cached.
  static Setting* Inst();

  std::shared_ptr<const AccountBase> ab;
  std::shared_ptr<const DataBase> db;
  rt::ReactiveValue<int> coin{0};
  int choose = 0;
  bool isGodMode = false;  // every item open; never persisted

  // Seeds the store on the first run, loads the balance and keeps it written back. Repeatable.
  void Init();
  void LoadProgress();

  bool GetOpenItem(int chooseNum, int type, int item) const;
  bool GetOpenItem(std::string_view idText) const;
  // The cost from DataBase; 0 with the warning "Цена не найдена <b>key</b>" when the key is unknown.
  int GetCostItem(int a, int b, int c) const;
  int GetCostItem(std::string_view idText) const;
  void OnLockSaveItem(int chooseNum, int type, int item, bool isOpen);
  void OnLockSaveItem(std::string_view idText, bool isOpen);
  void OnLockAllItem() { isGodMode = true; }
  // Adds `amount` (negative: spends) to the balance, which stays within 0 .. the largest int:
  // rewards never wrap it round and a price never takes it below 0.
  void AddCoins(int amount);
  // Coins one watched rewarded advertisement earns (DataBase's default when `db` is not set).
  int CoinForAds() const { return Db().coinForAds; }

  // "chooseNum_type_item", each in plain decimal: (3, 0, 12) -> "3_0_12".
  static std::string ItemKey(int chooseNum, int type, int item);

 protected:
  void OnFirstFrame() override;

 private:
  const DataBase& Db() const;

  static rt::Ref<Setting> _inst;
  bool writeBackAttached_ = false;
};
