#pragma once
// A KeyValueStore kept whole as one text in a slot of a backing that holds named texts (the
// browser's localStorage), rewritten at every change. One write of one slot is atomic in such a
// backing, so a process killed at any moment leaves the last change or the one before it, never a
// mix. Reads are served from memory.
//
// The text is JSON: {"format": "illusions-store", "version": 1, "values": [[key, type, value],
// ...]} with type "int", "float" (its 32 bits as a number, so NaN, -0 and infinities come back as
// given) or "string". A key or string that is not valid UTF-8 is written {"hex": "..."} instead.
//
// A slot that does not hold such a text (damaged, or another program's data under the same name) is
// handled as the desktop handles a damaged store file: its text is kept aside in the first free
// slot of "<slot>.damaged", "<slot>.damaged-2", ..., one error line names both, and the store
// starts fresh. When it cannot even be kept aside, nothing is overwritten: the values of this run
// stay in memory, as the error line says. A write that fails (the backing is full or refuses) is
// one error line, once; the values stay in memory and later changes try again.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace rt {

// Named texts that outlive the process.
class TextSlots {
 public:
  virtual ~TextSlots() = default;
  virtual std::optional<std::string> Read(const std::string& name) = 0;  // nullopt: no such slot
  // False with `error` set when the text was not stored.
  virtual bool Write(const std::string& name, const std::string& text, std::string& error) = 0;
  virtual std::string Describe() const = 0;  // where the slots are, for error lines
};

class SnapshotStore final : public KeyValueStore {
 public:
  static std::unique_ptr<SnapshotStore> Open(std::shared_ptr<TextSlots> slots, std::string slot);

  int GetInt(std::string_view key, int fallback = 0) override { return values_.GetInt(key, fallback); }
  float GetFloat(std::string_view key, float fallback = 0) override {
    return values_.GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback = "") override {
    return values_.GetString(key, fallback);
  }
  void SetInt(std::string_view key, int value) override { Put(key, value); }
  void SetFloat(std::string_view key, float value) override { Put(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
  bool HasKey(std::string_view key) override { return values_.HasKey(key); }
  std::optional<StoreType> TypeOf(std::string_view key) override { return values_.TypeOf(key); }
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // False when this run's changes cannot reach the backing (the slot could not be kept aside).
  bool IsPersistent() const { return persistent_; }

  // The snapshot text of `values`, and back: false with `error` set when `text` is not one.
  static std::string Encode(const MemoryStore& values);
  static bool Decode(std::string_view text, MemoryStore& values, std::string& error);

 private:
  SnapshotStore(std::shared_ptr<TextSlots> slots, std::string slot);
  void Put(std::string_view key, StoreValue value);
  void Save();

  std::shared_ptr<TextSlots> slots_;
  std::string slot_;
  MemoryStore values_;
  bool persistent_ = true;
  bool writeFailed_ = false;  // reported once
};

}  // namespace rt
