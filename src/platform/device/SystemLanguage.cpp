#include "platform/device/SystemLanguage.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/ProcessStatics.h"

namespace rt {

namespace {

std::string& Override() {
  static std::string code;
  return code;
}

const StaticReset reset_([] { Override().clear(); });

std::string CodeFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return Device::LanguageCodeOfLocale(value);
  }
  return {};
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string Device::LanguageCodeOfLocale(std::string_view locale) {
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view head = locale.substr(0, end);
  if (head.size() < 2 || head.size() > 3) return {};
  std::string code;
  for (char c : head) {
    if (!IsAsciiLetter(c)) return {};
    code.push_back(static_cast<char>(c | 0x20));  // ASCII lower case
  }
  return code;
}

SystemLanguage Device::LanguageOfCode(std::string_view code) {
  if (code == "en") return SystemLanguage::English;
  if (code == "ru") return SystemLanguage::Russian;
  return SystemLanguage::Other;
}

std::string Device::LanguageCode() {
  if (!Override().empty()) return Override();
  std::string code = CodeFromEnvironment();
  return code.empty() ? "en" : code;
}

SystemLanguage Device::Language() { return LanguageOfCode(LanguageCode()); }

bool Device::SetLanguageOverride(std::string_view codeOrLocale) {
  if (codeOrLocale.empty()) {
    Override().clear();
    return true;
  }
  std::string code = LanguageCodeOfLocale(codeOrLocale);
  if (code.empty()) {
    Log::Error("language \"{}\" is not a language code (such as \"ru\" or \"en\"); the language stays \"{}\"",
               codeOrLocale, LanguageCode());
    return false;
  }
  Override() = std::move(code);
  return true;
}

}  // namespace rt
