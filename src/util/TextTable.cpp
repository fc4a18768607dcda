#include "util/TextTable.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "platform/device/SystemLanguage.h"

namespace {

constexpr std::string_view kSourceLanguage = "en";

struct Table {
  std::unordered_map<std::string, std::string> messages;
  std::unordered_map<std::string, std::string> texts;
  std::vector<std::string> messageKeys;  // in file order
};

// Reads one section, an object of strings; anything else in it is reported and skipped.
void ReadSection(const nlohmann::ordered_json& doc, const char* section, const std::string& file,
                 std::unordered_map<std::string, std::string>& into, std::vector<std::string>* order) {
  const auto it = doc.find(section);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    rt::Log::Error("text table {}: \"{}\" must be an object of strings", file, section);
    return;
  }
  for (const auto& [key, value] : it->items()) {
    if (!value.is_string()) {
      rt::Log::Error("text table {}: \"{}\" of \"{}\" must be a string", file, key, section);
      continue;
    }
    if (order) order->push_back(key);
    into.emplace(key, value.get<std::string>());
  }
}

Table Load(const std::string& code) {
  Table table;
  const std::filesystem::path path = rt::Assets::Dir() / "texts" / (code + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Only the source language must exist: any other simply has no texts yet.
    if (code == kSourceLanguage) rt::Log::Error("text table {}: cannot be read", path.string());
    return table;
  }
  const auto doc = nlohmann::ordered_json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    rt::Log::Error("text table {}: not valid JSON", path.string());
    return table;
  }
  if (!doc.is_object()) {
    rt::Log::Error("text table {}: not a JSON object of \"messages\" and \"texts\"", path.string());
    return table;
  }
  ReadSection(doc, "messages", path.string(), table.messages, &table.messageKeys);
  ReadSection(doc, "texts", path.string(), table.texts, nullptr);
  return table;
}

std::map<std::string, Table, std::less<>>& Tables() {
  static std::map<std::string, Table, std::less<>> tables;
  return tables;
}
rt::StaticReset reset_([] { Tables().clear(); });

const Table& TableOf(const std::string& code) {
  auto& tables = Tables();
  auto it = tables.find(code);
  if (it == tables.end()) it = tables.emplace(code, Load(code)).first;
  return it->second;
}

std::optional<std::string> Find(const std::unordered_map<std::string, std::string>& in,
                                std::string_view key) {
  const auto it = in.find(std::string(key));
  if (it == in.end()) return std::nullopt;
  return it->second;
}

}  // namespace

namespace TextTable {

std::optional<std::string> Message(std::string_view key) {
  const std::string code = rt::Device::LanguageCode();
  if (code != kSourceLanguage)
    if (auto found = Find(TableOf(code).messages, key)) return found;
  return Find(TableOf(std::string(kSourceLanguage)).messages, key);
}

std::optional<std::string> Translate(std::string_view english) {
  const std::string code = rt::Device::LanguageCode();
  if (code == kSourceLanguage) return std::nullopt;
  return Find(TableOf(code).texts, english);
}

std::optional<std::string> MessageIn(std::string_view language, std::string_view key) {
  return Find(TableOf(std::string(language)).messages, key);
}

const std::vector<std::string>& MessageKeys() { return TableOf(std::string(kSourceLanguage)).messageKeys; }

}  // namespace TextTable
