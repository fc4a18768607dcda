#include <gtest/gtest.h>

#include <string>

#include "app/LocalizeText.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "util/LanguageController.h"

namespace {

class LocalizationTest : public test::UiFixture {
 protected:
  // A text authored in English with its Russian beside it, created under the current language.
  rt::Text& Authored(const std::string& english, const std::string& russian) {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Label", {400, 100});
    rect.Owner().SetActive(false);
    rt::Text& text = rect.Owner().AddComponent<rt::Text>();
    text.SetText(english);
    rect.Owner().AddComponent<LocalizeText>().text_ru = russian;
    rect.Owner().SetActive(true);
    return text;
  }
};

TEST_F(LocalizationTest, GetStringTakesTheDeviceLanguageAndPassesUnknownKeysThrough) {
  struct Row {
    const char* language;
    const char* key;
    const char* expected;
  };
  const Row rows[] = {
      {"ru", "yes", "Да"},
      {"de", "yes", "Yes"},
      {"en", "yes", "Yes"},
      {"ru", "Yes", "Yes"},  // keys are case-sensitive
      {"ru", "", ""},
      {"en", "nothing", "nothing"},
      {"ru", "ads_failed", "Не удалось загрузить видео. Проверьте соединение с интернетом"},
      {"en", "ads_failed", "Failed to load the video. Check internet connection"},
      {"ru", "app_name", "Название приложения на русском"},
      {"pt-BR", "app_name", "App Name"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + " " + r.key);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(r.language));
    EXPECT_EQ(LanguageController::GetString(r.key), r.expected);
  }
}

TEST_F(LocalizationTest, TheTableHoldsTenMessagesInItsOrder) {
  const char* codes[] = {"ads_failed", "error", "record_failed", "save_image", "video",
                         "yes",        "saved", "iplay",         "inapp",      "app_name"};
  const auto& table = LanguageController::translations();
  ASSERT_EQ(table.size(), std::size(codes));
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, codes[i]) << i;
}

TEST_F(LocalizationTest, ARussianDeviceShowsTheRussianTextWithItsLineBreaks) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru_RU.UTF-8"));
  EXPECT_EQ(Authored("Sound on", "Звук[enter]включён").GetText(), "Звук\nвключён");
  EXPECT_EQ(Authored("x", "[enter]a[enter][enter]").GetText(), "\na\n\n");
  EXPECT_EQ(Authored("Bold", "<b>Жирный</b>").GetText(), "<b>Жирный</b>");
}

TEST_F(LocalizationTest, OtherDevicesKeepTheAuthoredText) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    EXPECT_EQ(Authored("Sound[enter]on", "Звук[enter]включён").GetText(), "Sound[enter]on");
  }
}

TEST_F(LocalizationTest, ATextActsOnceAtCreationAndDoesNotFollowALaterLanguageChange) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  rt::Text& text = Authored("Sound", "Звук");
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  text.Owner().SetActive(false);
  text.Owner().SetActive(true);
  EXPECT_EQ(text.GetText(), "Sound");
}

TEST_F(LocalizationTest, ALocalizeTextWithoutATextIsReportedNotACrash) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Bare", {10, 10});
  rect.Owner().AddComponent<LocalizeText>().text_ru = "Текст";
  EXPECT_TRUE(log.TakeError("LocalizeText on \"Bare\""));
}

}  // namespace
