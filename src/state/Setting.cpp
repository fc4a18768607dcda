#include "state/Setting.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "util/Inst.h"

rt::Ref<Setting> Setting::_inst;

Setting* Setting::Inst() { return inst::InLoadedScene(_inst); }

std::string Setting::ItemKey(int chooseNum, int type, int item) {
  return fmt::format("{}_{}_{}", chooseNum, type, item);
}

const DataBase& Setting::Db() const {
  if (db) return *db;
  static const DataBase empty;
  rt::Log::Error("Setting on \"{}\": field \"db\" is not set; no item has a price", Owner().Name());
  return empty;
}

void Setting::Init() {
  LoadProgress();
  rt::KeyValueStore& store = rt::Store::Current();
  coin.Set(std::max(0, store.GetInt("coin", 0)));  // a negative balance cannot be spent, nor shown
  if (!writeBackAttached_) {
    writeBackAttached_ = true;
    coin.Subscribe([](const int& balance) { rt::Store::Current().SetInt("coin", balance); }).AddTo(*this);
  }
}

void Setting::AddCoins(int amount) {
  const long long sum = static_cast<long long>(coin.Value()) + amount;
  coin.Set(static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

void Setting::LoadProgress() {
  rt::KeyValueStore& store = rt::Store::Current();
  if (store.HasKey("version")) return;
  store.SetInt("version", 0);
  store.SetInt("coin", 0);
  for (const LockElement& e : Db().lockIdList) store.SetInt(e.idLockItem, e.cost != 0 ? 1 : 0);
}

bool Setting::GetOpenItem(int chooseNum, int type, int item) const {
  return GetOpenItem(ItemKey(chooseNum, type, item));
}

bool Setting::GetOpenItem(std::string_view idText) const {
  return isGodMode || rt::Store::Current().GetInt(idText, 0) == 0;
}

int Setting::GetCostItem(int a, int b, int c) const { return GetCostItem(ItemKey(a, b, c)); }

int Setting::GetCostItem(std::string_view idText) const {
  for (const LockElement& e : Db().lockIdList)
    if (e.idLockItem == idText) return e.cost;
  rt::Log::Warning("Цена не найдена <b>{}</b>", idText);
  return 0;
}

void Setting::OnLockSaveItem(int chooseNum, int type, int item, bool isOpen) {
  OnLockSaveItem(ItemKey(chooseNum, type, item), isOpen);
}

void Setting::OnLockSaveItem(std::string_view idText, bool isOpen) {
  rt::Store::Current().SetInt(idText, isOpen ? 0 : 1);
}

void Setting::OnFirstFrame() {
  if (Inst() == this)
    GetWorld().DontDestroyOnLoad(Owner());
  else
    Owner().Destroy();
  isGodMode = false;
}
