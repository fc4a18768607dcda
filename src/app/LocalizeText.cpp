#include "app/LocalizeText.h"

#include <string_view>

#include "platform/core/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"

void LocalizeText::OnCreate() {
  if (rt::Device::Language() != rt::SystemLanguage::Russian) return;
  rt::Text* text = GetComponent<rt::Text>();
  if (!text) {
    rt::Log::Error("LocalizeText on \"{}\": the object has no Text to translate", Owner().Name());
    return;
  }
  std::string shown;
  const std::string_view marker = kLineBreakMarker;
  std::string_view rest = text_ru;
  for (std::size_t at; (at = rest.find(marker)) != std::string_view::npos;
       rest.remove_prefix(at + marker.size()))
    shown.append(rest.substr(0, at)).push_back('\n');
  shown.append(rest);
  text->SetText(std::move(shown));
}
