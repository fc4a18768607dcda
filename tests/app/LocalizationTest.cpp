/*
 * Checks how the app picks the words it shows. Messages are looked up by key in the device's
 * language, then in English, and a key found in neither comes back as it is. Texts of a scene are
 * looked up by their authored English instead, by a component that acts once when its object is
 * created. The language override therefore has to be set before a text is made, while GetString
 * follows a later change. The second fixture swaps in its own table folder to see how missing and
 * damaged files are reported and what is shown in their place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/LocalizeText.h"
#include "platform/core/Assets.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/AudioFiles.h"
#include "util/LanguageController.h"
#include "util/TextTable.h"

namespace {

class LocalizationTest : public test::UiFixture {
 protected:
  // A text authored in English with its Russian beside it, created under the current language.
  rt::Text& Authored(const std::string& english, const std::string& russian) {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Label", {400, 100});
    // Kept inactive while it is put together. LocalizeText acts once, so the English text and
    // text_ru must both be in place before the object is switched on.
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
  // German and Brazilian Portuguese fall back to the English words, and a key that no table holds
  // is returned unchanged.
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

TEST_F(LocalizationTest, TheTableStartsWithTheTenMessagesInTheirOrderWithBothLanguages) {
  const char* codes[] = {"ads_failed", "error", "record_failed", "save_image", "video",
                         "yes",        "saved", "iplay",         "inapp",      "app_name"};
  const auto& table = LanguageController::translations();
  // Fatal, because the loop below indexes the table up to the length of codes. The table may be
  // longer: only its start is fixed.
  ASSERT_GE(table.size(), std::size(codes));
  for (std::size_t i = 0; i < std::size(codes); ++i) EXPECT_EQ(table[i].code, codes[i]) << i;
  // Entry 5 is "yes"; val holds the Russian at 0 and the English at 1, so swapped columns would
  // show here.
  EXPECT_EQ(table[5].val[0], "Да");
  EXPECT_EQ(table[5].val[1], "Yes");
}

TEST_F(LocalizationTest, SceneTextsTranslateByTheirAuthoredEnglish) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  // The English string itself is the lookup key, so changing the authored text also cuts it off
  // from its translation.
  EXPECT_EQ(Authored("Illusions", "").GetText(), "Иллюзии");
  EXPECT_EQ(Authored("No such text in any table", "").GetText(), "No such text in any table");
  EXPECT_EQ(Authored("Illusions", "Свой перевод").GetText(), "Свой перевод");  // authored wins
  ASSERT_TRUE(rt::Device::SetLanguageOverride("de"));                          // a language without a table
  EXPECT_EQ(Authored("Illusions", "").GetText(), "Illusions");
  EXPECT_EQ(LanguageController::GetString("yes"), "Yes");
}

TEST_F(LocalizationTest, MessagesFillTheirNamedPlaceholders) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  // The placeholder is named, so each language can put the number where its grammar wants it. The
  // bold tags pass through untouched.
  EXPECT_EQ(LanguageController::Format("popup_buy", fmt::arg("cost", 120)),
            "Купить выбранный элемент за <b>120</b> монет?");
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  EXPECT_EQ(LanguageController::Format("popup_buy", fmt::arg("cost", 120)),
            "Buy the selected item for <b>120</b> coins?");
}

// A table folder of its own, for the ways a table file can be wrong.
class TextTableFilesTest : public LocalizationTest {
 protected:
  TextTableFilesTest() {
    std::filesystem::create_directories(dir.path / "texts");
    // These two messages are the whole English table for this fixture, and so all that a broken
    // translation can fall back to.
    Write("en.json", R"({"messages": {"yes": "Yes", "buy": "Buy for {cost}"}})");
    rt::Assets::SetDir(dir.path);
  }
  void Write(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is on disk before a
    // lookup opens the file.
    std::ofstream(dir.path / "texts" / name) << content;
  }
  test::TempDir dir;
};

TEST_F(TextTableFilesTest, ABrokenTableIsOneLineNamingItsFileAndReadsAsEnglish) {
  struct Row {
    const char* language;  // each row its own language, so each table is read afresh
    const char* content;
    const char* line;
    const char* yes;  // what GetString("yes") shows with it
  };
  // Damage costs as little as possible. The first three files give no usable messages, so "yes"
  // reads as English. In "xd" the value of "yes" itself is bad, with the same result. In "xe" only
  // an entry of "texts" is bad, so the Russian "Da" is kept.
  const Row rows[] = {
      {"xa", "{\"messages\": {\"yes\": ", "not valid JSON", "Yes"},
      {"xb", "[1, 2]", "not a JSON object", "Yes"},
      {"xc", R"({"messages": ["Da"]})", "\"messages\" must be an object of strings", "Yes"},
      {"xd", R"({"messages": {"yes": 1, "buy": "Kupit"}})", "\"yes\" of \"messages\" must be a string",
       "Yes"},
      {"xe", R"({"messages": {"yes": "Da"}, "texts": {"Sound": false}})",
       "\"Sound\" of \"texts\" must be a string", "Da"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.content);
    Write(std::string(r.language) + ".json", r.content);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(r.language));
    EXPECT_EQ(LanguageController::GetString("yes"), r.yes);
    EXPECT_TRUE(log.TakeError(std::string(r.language) + ".json: " + r.line));
    EXPECT_EQ(LanguageController::GetString("yes"), r.yes);  // read once: no second line
  }
}

TEST_F(TextTableFilesTest, ATranslationWhosePlaceholdersDoNotFitShowsTheEnglish) {
  // The translation asks for {price} but the caller passes cost, so it cannot be filled. Format
  // then fills the English "Buy for {cost}" instead, giving "Buy for 5".
  Write("ru.json", R"({"messages": {"buy": "Купить за {price}"}})");
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  EXPECT_EQ(LanguageController::Format("buy", fmt::arg("cost", 5)), "Buy for 5");
  EXPECT_TRUE(log.TakeError("message \"buy\""));
}

TEST_F(TextTableFilesTest, AMissingEnglishTableIsReported) {
  std::filesystem::remove(dir.path / "texts" / "en.json");
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  // With the English table gone there is nothing left to fall back to, so the key itself is shown.
  EXPECT_EQ(LanguageController::GetString("yes"), "yes");
  EXPECT_TRUE(log.TakeError("en.json: cannot be read"));
}

TEST_F(LocalizationTest, ARussianDeviceShowsTheRussianTextWithItsLineBreaks) {
  // A full locale name must select the same table as plain "ru".
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru_RU.UTF-8"));
  EXPECT_EQ(Authored("Sound on", "Звук[enter]включён").GetText(), "Звук\nвключён");
  // Each marker becomes one line break, including those at the start, at the end and side by side.
  EXPECT_EQ(Authored("x", "[enter]a[enter][enter]").GetText(), "\na\n\n");
  EXPECT_EQ(Authored("Bold", "<b>Жирный</b>").GetText(), "<b>Жирный</b>");
}

TEST_F(LocalizationTest, OtherDevicesKeepTheAuthoredText) {
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    // The marker is replaced only in text_ru: where the authored English stays, its "[enter]"
    // stays as written too.
    EXPECT_EQ(Authored("Sound[enter]on", "Звук[enter]включён").GetText(), "Sound[enter]on");
  }
}

TEST_F(LocalizationTest, ATextActsOnceAtCreationAndDoesNotFollowALaterLanguageChange) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  rt::Text& text = Authored("Sound", "Звук");
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  // Switching the object off and on again must not run the translation a second time, although the
  // language is Russian by now.
  text.Owner().SetActive(false);
  text.Owner().SetActive(true);
  EXPECT_EQ(text.GetText(), "Sound");
}

TEST_F(LocalizationTest, ALocalizeTextWithoutATextIsReportedNotACrash) {
  ASSERT_TRUE(rt::Device::SetLanguageOverride("ru"));
  rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Bare", {10, 10});
  // The object is active and has no Text beside the component, so there is nothing to translate;
  // the error names the object to help find it in the scene.
  rect.Owner().AddComponent<LocalizeText>().text_ru = "Текст";
  EXPECT_TRUE(log.TakeError("LocalizeText on \"Bare\""));
}

}  // namespace
