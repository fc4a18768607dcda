#include "state/Setting.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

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

namespace {

// The stored balance. "coin" is an int; a float or a text of digits, left by another program or a
// hand edit, is read as the whole coins it holds (rounded down: never more than was there), and
// anything else as 0, each with a line: silently 0 would take the user's coins without a word. The
// write-back then stores the balance as an int again.
int StoredBalance(rt::KeyValueStore& store) {
  const std::optional<rt::StoreType> type = store.TypeOf("coin");
  if (!type || *type == rt::StoreType::Int) return store.GetInt("coin", 0);
  constexpr double kMax = std::numeric_limits<int>::max();
  if (*type == rt::StoreType::Float) {
    const float value = store.GetFloat("coin");
    const int coins =
        std::isfinite(value) ? static_cast<int>(std::clamp<double>(std::floor(value), -kMax, kMax)) : 0;
    rt::Log::Warning("store: \"coin\" holds the float {}, not a whole number; read as {} coin(s)", value,
                     coins);
    return coins;
  }
  const std::string text = store.GetString("coin");
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
    const int coins = static_cast<int>(std::clamp<long long>(value, -kMax, kMax));
    rt::Log::Warning("store: \"coin\" holds the text {:?}, not a number; read as {} coin(s)", text, coins);
    return coins;
  }
  rt::Log::Warning("store: \"coin\" holds the text {:?}, not a number of coins; read as 0", text);
  return 0;
}

}  // namespace

void Setting::Init() {
  LoadProgress();
  coin.Set(
      std::max(0, StoredBalance(rt::Store::Current())));  // a negative balance cannot be spent, nor shown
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
