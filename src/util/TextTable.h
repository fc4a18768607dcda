#pragma once
// Every string a user can see, one table per language: assets/texts/<code>.json,
//
//   {"messages": {"ads_failed": "Failed to load the video...", ...},
//    "texts":    {"Sound": "Звук", ...}}
//
// "messages" are the texts code shows, by key; "texts" translate the scene's authored English (the
// key is the English exactly as authored on the Text). English is the source language: en.json
// holds every message and no "texts". The language is the device's (`Device::LanguageCode()`), so
// adding a language is adding its file. A language without a file, a missing message and a missing
// translation read as English. A table that cannot be read is one error line naming its file, and
// reads as empty. Tables load at first use and stay until the process-wide reset. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TextTable {

// The message `key` in the device's language, else in English; nothing when neither has it.
std::optional<std::string> Message(std::string_view key);

// The device language's translation of the authored English `english`; nothing on an English
// device or when the table has none.
std::optional<std::string> Translate(std::string_view english);

// The message `key` in the table of `language` alone ("ru", "en"...); nothing when it has none.
std::optional<std::string> MessageIn(std::string_view language, std::string_view key);

// Every message key of the English table, in file order.
const std::vector<std::string>& MessageKeys();

}  // namespace TextTable
