#pragma once
// The messages the app's code shows, looked up by key:
//
//   HToast::Show(LanguageController::GetString("ads_failed"));
//
// The texts live in the app's text tables (util/TextTable.h, assets/texts/); this is the lookup
// the app's code uses, in the device's language (the locale, or --lang), English where the
// language has no text. The language is asked at every call, so a change is seen by the next
// lookup. Texts of the scene are translated by LocalizeText instead.

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

class LanguageController {
 public:
  // One message: its key and its texts, entry 0 Russian, entry 1 English.
  struct Trans {
    std::string code;
    std::array<std::string, 2> val;
  };

  LanguageController() = delete;

  // Every message of the tables in the English table's order; built at first use.
  static const std::vector<Trans>& translations();

  // The message of key `s` (exact, case-sensitive) in the device's language; `s` itself when the
  // tables have no such key.
  static std::string GetString(const std::string& s);

  // The message of key `s` with its named placeholders filled: "<b>{cost}</b> coins" with
  // fmt::arg("cost", 5). A translation whose placeholders do not fit the arguments is one error
  // line, and the English message is used instead.
  template <typename... Args>
  static std::string Format(const std::string& s, const Args&... args) {
    return FormatArgs(s, fmt::make_format_args(args...));
  }

 private:
  static std::string FormatArgs(const std::string& s, fmt::format_args args);
};
