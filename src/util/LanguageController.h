#pragma once
// The messages the app's code shows, in Russian and English, looked up by key:
//
//   HToast::Show(LanguageController::GetString("ads_failed"));
//
// Russian on a device whose system language is Russian (the locale, or --lang), English on every
// other. The language is asked at every call, so a change is seen by the next lookup. Texts of the
// scene are translated by LocalizeText instead.

#include <array>
#include <string>

class LanguageController {
 public:
  // One message: its key and its texts, entry 0 Russian, entry 1 English.
  struct Trans {
    std::string code;
    std::array<std::string, 2> val;
  };

  LanguageController() = delete;

  static const std::array<Trans, 10>& translations();  // fixed; built at first use

  // The message of key `s` (exact, case-sensitive) in the device's language; `s` itself when the
  // table has no such key.
  static std::string GetString(const std::string& s);
};
