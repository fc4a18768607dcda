#pragma once
// Text slots in memory, shared by the stores a test opens on them the way a page's reloads share the
// browser's storage; writes can be made to fail, as a full storage does.

#include <map>
#include <optional>
#include <string>

#include "platform/store/SnapshotStore.h"

namespace test {

class MapSlots final : public rt::TextSlots {
 public:
  std::optional<std::string> Read(const std::string& name) override {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : std::optional(it->second);
  }
  bool Write(const std::string& name, const std::string& text, std::string& error) override {
    ++writes;
    if (full) {
      error = "the quota has been exceeded";
      return false;
    }
    texts[name] = text;
    return true;
  }
  std::string Describe() const override { return "the test's slots"; }

  std::map<std::string, std::string> texts;
  bool full = false;
  int writes = 0;
};

}  // namespace test
