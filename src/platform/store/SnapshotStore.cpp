#include "platform/store/SnapshotStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"

namespace rt {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "illusions-store";
constexpr int kVersion = 1;
constexpr int kAsideTries = 100;

bool IsUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

json TextToJson(const std::string& text) {
  if (IsUtf8(text)) return text;
  std::string hex;
  for (unsigned char c : text) hex += fmt::format("{:02x}", c);
  return json{{"hex", hex}};
}

// Throws std::runtime_error naming what is wrong.
std::string TextFromJson(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (!j.is_object() || j.size() != 1 || !j.contains("hex") || !j["hex"].is_string())
    throw std::runtime_error("a text is neither a string nor {\"hex\": ...}");
  const std::string hex = j["hex"].get<std::string>();
  if (hex.size() % 2) throw std::runtime_error("a hex text has an odd number of digits");
  std::string text;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    if (ec != std::errc() || end != hex.data() + i + 2)
      throw std::runtime_error("a hex text has a non-hex digit");
    text += static_cast<char>(value);
  }
  return text;
}

}  // namespace

std::string SnapshotStore::Encode(const MemoryStore& values) {
  json entries = json::array();
  values.ForEach([&](const std::string& key, const StoreValue& value) {
    if (auto* i = std::get_if<int>(&value))
      entries.push_back({TextToJson(key), "int", *i});
    else if (auto* f = std::get_if<float>(&value))
      entries.push_back({TextToJson(key), "float", BitCast<std::uint32_t>(*f)});
    else
      entries.push_back({TextToJson(key), "string", TextToJson(std::get<std::string>(value))});
  });
  return json{{"format", kFormat}, {"version", kVersion}, {"values", std::move(entries)}}.dump();
}

bool SnapshotStore::Decode(std::string_view text, MemoryStore& values, std::string& error) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!root.is_object() || root.value("format", "") != kFormat) {
    error = "not this app's store";
    return false;
  }
  if (!root.contains("version") || root["version"] != kVersion) {
    error = fmt::format("store version {}, expected {}", root.value("version", json()).dump(), kVersion);
    return false;
  }
  MemoryStore read;
  try {
    const json& entries = root.at("values");
    if (!entries.is_array()) throw std::runtime_error("\"values\" is not a list");
    for (const json& e : entries) {
      if (!e.is_array() || e.size() != 3 || !e[1].is_string())
        throw std::runtime_error("a value is not [key, type, value]");
      const std::string key = TextFromJson(e[0]);
      const std::string type = e[1].get<std::string>();
      const json& v = e[2];
      if (type == "int" && v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX)
        read.Put(key, v.get<int>());
      else if (type == "float" && v.is_number_unsigned() && v <= UINT32_MAX)
        read.Put(key, BitCast<float>(v.get<std::uint32_t>()));
      else if (type == "string")
        read.Put(key, TextFromJson(v));
      else
        throw std::runtime_error(fmt::format("the value of \"{}\" is not of type {}", key, type));
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  values.DeleteAll();
  read.ForEach([&](const std::string& key, const StoreValue& value) { values.Put(key, value); });
  return true;
}

SnapshotStore::SnapshotStore(std::shared_ptr<TextSlots> slots, std::string slot)
    : slots_(std::move(slots)), slot_(std::move(slot)) {}

std::unique_ptr<SnapshotStore> SnapshotStore::Open(std::shared_ptr<TextSlots> slots, std::string slot) {
  std::unique_ptr<SnapshotStore> store(new SnapshotStore(std::move(slots), std::move(slot)));
  const std::optional<std::string> text = store->slots_->Read(store->slot_);
  std::string reason;
  if (!text || Decode(*text, store->values_, reason)) return store;

  const std::string where = store->slots_->Describe();
  std::string aside, error = "no free slot";
  for (int n = 1; n <= kAsideTries && aside.empty(); ++n) {
    std::string name = n == 1 ? store->slot_ + ".damaged" : fmt::format("{}.damaged-{}", store->slot_, n);
    if (store->slots_->Read(name)) continue;
    if (!store->slots_->Write(name, *text, error)) break;
    aside = std::move(name);
  }
  if (aside.empty()) {
    store->persistent_ = false;
    Log::Error(
        "store: \"{}\" in {} is not a usable store ({}) and cannot be kept aside ({}); keeping values in "
        "memory for this run",
        store->slot_, where, reason, error);
    return store;
  }
  Log::Error("store: \"{}\" in {} is not a usable store ({}); kept it as \"{}\" and started a fresh store",
             store->slot_, where, reason, aside);
  store->Save();
  return store;
}

void SnapshotStore::Put(std::string_view key, StoreValue value) {
  if (const StoreValue* old = values_.Find(key); old && SameStoreValue(*old, value)) return;
  values_.Put(key, std::move(value));
  Save();
}

void SnapshotStore::DeleteKey(std::string_view key) {
  if (!values_.HasKey(key)) return;
  values_.DeleteKey(key);
  Save();
}

void SnapshotStore::DeleteAll() {
  values_.DeleteAll();
  Save();
}

void SnapshotStore::Save() {
  if (!persistent_) return;
  std::string error;
  if (slots_->Write(slot_, Encode(values_), error)) return;
  if (!writeFailed_)
    Log::Error("store: cannot write \"{}\" in {} ({}); this run's changes are kept in memory", slot_,
               slots_->Describe(), error);
  writeFailed_ = true;
}

}  // namespace rt
