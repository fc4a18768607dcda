#include "app/LocalizeText.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "util/TextTable.h"

std::optional<std::string> LocalizeText::Translation(const std::string& english) const {
  if (!text_ru.empty() && rt::Device::Language() == rt::SystemLanguage::Russian) return text_ru;
  return TextTable::Translate(english);
}

void LocalizeText::OnCreate() {
  rt::Text* text = GetComponent<rt::Text>();
  if (!text) {
    rt::Log::Error("LocalizeText on \"{}\": the object has no Text to translate", Owner().Name());
    return;
  }
  const std::optional<std::string> translation = Translation(text->GetText());
  if (!translation) return;
  std::string shown;
  const std::string_view marker = kLineBreakMarker;
  std::string_view rest = *translation;
  for (std::size_t at; (at = rest.find(marker)) != std::string_view::npos;
       rest.remove_prefix(at + marker.size()))
    shown.append(rest.substr(0, at)).push_back('\n');
  shown.append(rest);
  text->SetText(std::move(shown));
}
