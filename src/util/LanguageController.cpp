#include "util/LanguageController.h"

#include "platform/device/SystemLanguage.h"

const std::array<LanguageController::Trans, 10>& LanguageController::translations() {
  static const std::array<Trans, 10> table{{
      {"ads_failed",
       {"Не удалось загрузить видео. Проверьте соединение с интернетом",
        "Failed to load the video. Check internet connection"}},
      {"error", {"Ошибка", "Error"}},
      {"record_failed", {"Не удалось определить голос", "Unable to determine the voice"}},
      {"save_image", {"Изображение сохранено", "Image saved"}},
      {"video", {"Открыть новый элемент за просмотр рекламы?", "Open new element for viewing ads?"}},
      {"yes", {"Да", "Yes"}},
      {"saved", {"Сохранено", "Saved"}},
      {"iplay", {"Я узнал свой психологический возраст!", "I found my psychological age!"}},
      {"inapp", {"в приложении", "in the app"}},
      {"app_name", {"Название приложения на русском", "App Name"}},
  }};
  return table;
}

std::string LanguageController::GetString(const std::string& s) {
  for (const Trans& t : translations())
    if (t.code == s) return t.val[rt::Device::Language() == rt::SystemLanguage::Russian ? 0 : 1];
  return s;
}
