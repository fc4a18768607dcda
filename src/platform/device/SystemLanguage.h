#pragma once
// The device's system language. The app only asks "is it Russian?"; the code is there for logs and
// for languages it has no texts for.
//
// Where it comes from: the override when one is set (the --lang flag), otherwise the locale
// environment: LC_ALL, then LC_MESSAGES, then LANG, the first one that is set and not empty (so
// LC_ALL=C means C even when LANG says Russian). No locale, "C" and "POSIX" read as English.
// Nothing is cached: a change is seen by the next call. Main thread only.

#include <string>
#include <string_view>

namespace rt {

enum class SystemLanguage { English, Russian, Other };

namespace Device {

SystemLanguage Language();
std::string LanguageCode();  // lower-case ISO 639 code: "en", "ru", "de"...

// Sets the language from a code or a locale name ("ru", "RU", "ru_RU.UTF-8", "pt-BR"); an empty
// string clears the override. Anything else is refused with an error line, returns false and keeps
// the previous state.
bool SetLanguageOverride(std::string_view codeOrLocale);

// The language code a locale name starts with (2 or 3 letters before '_', '-', '.' or '@'),
// lower-cased; empty when the name carries none ("", "C", "POSIX", "C.UTF-8", "12_AB").
std::string LanguageCodeOfLocale(std::string_view locale);
SystemLanguage LanguageOfCode(std::string_view code);  // "en" English, "ru" Russian, else Other

}  // namespace Device
}  // namespace rt
