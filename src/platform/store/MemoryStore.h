#pragma once
// A KeyValueStore that lives in memory only: the tests' store, the default of Store::Current(),
// and the copy a SqliteStore serves its reads from.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace rt {

// One stored value; the alternative is its type.
using StoreValue = std::variant<int, float, std::string>;

// Same type and same bits (so 0.0 and -0.0 differ, and a NaN equals the same NaN).
bool SameStoreValue(const StoreValue& a, const StoreValue& b);

class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int fallback = 0) override;
  float GetFloat(std::string_view key, float fallback = 0) override;
  std::string GetString(std::string_view key, std::string_view fallback = "") override;
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  bool HasKey(std::string_view key) override { return Find(key) != nullptr; }
  std::optional<StoreType> TypeOf(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }

  // Typed access for stores built on this one. Find's pointer is valid until the next change.
  const StoreValue* Find(std::string_view key) const;
  void Put(std::string_view key, StoreValue value);
  std::size_t Size() const { return values_.size(); }
  // Calls f(key, value) for every value, in key order.
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& [key, value] : values_) f(key, value);
  }

 private:
  std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace rt
