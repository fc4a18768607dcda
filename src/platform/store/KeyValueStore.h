#pragma once
// The run time's persistent preferences: ints, floats and strings by string key, the way a phone
// platform's preferences hold them.
//
// - Values are typed. A key holds one value of one type; reading it as another type returns the
//   fallback, and setting it as another type replaces it.
// - Every set and delete takes effect at once; there is no save step.
// - Main thread only.
//
// Implementations: MemoryStore (tests, and the fallback when no file can be used) and SqliteStore
// (the app's file). The process-wide one is reached through Store::Current().

#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class StoreType { Int, Float, String };

class KeyValueStore {
 public:
  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  virtual ~KeyValueStore() = default;

  // Reads return `fallback` when the key is missing or holds another type.
  virtual int GetInt(std::string_view key, int fallback = 0) = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") = 0;

  // Writes replace whatever the key held, of any type. Writing the value a key already holds is
  // allowed and changes nothing.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;  // NaN and infinities are kept as given
  virtual void SetString(std::string_view key, std::string_view value) = 0;  // any bytes, NULs included

  virtual bool HasKey(std::string_view key) = 0;                      // of any type
  virtual std::optional<StoreType> TypeOf(std::string_view key) = 0;  // nullopt: no such key
  virtual void DeleteKey(std::string_view key) = 0;                   // a missing key is not an error
  virtual void DeleteAll() = 0;
};

}  // namespace rt
