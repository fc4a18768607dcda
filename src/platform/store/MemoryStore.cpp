#include "platform/store/MemoryStore.h"

#include <cstdint>

#include "platform/core/StdCompat.h"

namespace rt {

bool SameStoreValue(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* f = std::get_if<float>(&a))
    return BitCast<std::uint32_t>(*f) == BitCast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

const StoreValue* MemoryStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it != values_.end() ? &it->second : nullptr;
}

void MemoryStore::Put(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

int MemoryStore::GetInt(std::string_view key, int fallback) {
  auto* v = Find(key);
  auto* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) {
  auto* v = Find(key);
  auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) {
  auto* v = Find(key);
  auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

std::optional<StoreType> MemoryStore::TypeOf(std::string_view key) {
  const StoreValue* v = Find(key);
  if (!v) return std::nullopt;
  static_assert(std::is_same_v<std::variant_alternative_t<1, StoreValue>, float>);
  return static_cast<StoreType>(v->index());  // the alternatives are in StoreType's order
}

void MemoryStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace rt
