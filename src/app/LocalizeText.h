#pragma once
// The Russian version of one authored text. A scene writes every text a user can see in English on
// its Text and puts a LocalizeText beside it with the Russian:
//
//   {"type": "Text", "text": "Sound", "fontSize": 44},
//   {"type": "LocalizeText", "text_ru": "Звук"}
//
// On creation, on a device whose system language is Russian (the locale, or --lang ru), the Text
// is replaced by `text_ru`, with every "[enter]" turned into a line break; elsewhere the authored
// English stays. It acts once per object: texts already created do not follow a later change of
// the language. Markup of the Text (<b>...</b>) works in `text_ru` as in the English text.

#include <string>

#include "platform/core/Component.h"

class LocalizeText : public rt::Component {
 public:
  static constexpr const char* kLineBreakMarker = "[enter]";

  std::string text_ru;

 protected:
  void OnCreate() override;
};
