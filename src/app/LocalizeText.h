#pragma once
// The translation of one authored text. A scene writes every text a user can see in English on
// its Text and puts a LocalizeText beside it:
//
//   {"type": "Text", "text": "Sound", "fontSize": 44},
//   {"type": "LocalizeText"}
//
// On creation, on a device whose language has a text table (assets/texts/<code>.json, see
// util/TextTable.h), the Text is replaced by the table's translation of its English, with every
// "[enter]" turned into a line break; where the table has none, the authored English stays. An
// authored `text_ru` is the Russian of this one text and wins over the table on a Russian device.
// It acts once per object: texts already created do not follow a later change of the language.
// Markup of the Text (<b>...</b>) works in a translation as in the English text.

#include <optional>
#include <string>

#include "platform/core/Component.h"

class LocalizeText : public rt::Component {
 public:
  static constexpr const char* kLineBreakMarker = "[enter]";

  std::string text_ru;

 protected:
  void OnCreate() override;

 private:
  std::optional<std::string> Translation(const std::string& english) const;
};
