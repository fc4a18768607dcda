#include "util/LanguageController.h"

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"
#include "util/TextTable.h"

namespace {

std::vector<LanguageController::Trans>& Built() {
  static std::vector<LanguageController::Trans> table;
  return table;
}
rt::StaticReset reset_([] { Built().clear(); });

}  // namespace

const std::vector<LanguageController::Trans>& LanguageController::translations() {
  std::vector<Trans>& table = Built();
  if (table.empty())
    for (const std::string& key : TextTable::MessageKeys()) {
      std::string english = TextTable::MessageIn("en", key).value_or(key);
      std::string russian = TextTable::MessageIn("ru", key).value_or(english);
      table.push_back({key, {std::move(russian), std::move(english)}});
    }
  return table;
}

std::string LanguageController::GetString(const std::string& s) { return TextTable::Message(s).value_or(s); }

std::string LanguageController::FormatArgs(const std::string& s, fmt::format_args args) {
  const std::string message = GetString(s);
  try {
    return fmt::vformat(message, args);
  } catch (const fmt::format_error& e) {
    rt::Log::Error("message \"{}\": \"{}\" does not fit its values ({}); shown in English", s, message,
                   e.what());
  }
  const std::string english = TextTable::MessageIn("en", s).value_or(s);
  try {
    return fmt::vformat(english, args);
  } catch (const fmt::format_error&) {
    return english;
  }
}
