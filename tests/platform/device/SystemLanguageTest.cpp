#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DeviceFixture.h"
#include "platform/device/SystemLanguage.h"

namespace {

using rt::SystemLanguage;
using namespace rt::Device;

// Sets the three locale variables for one case and puts the previous values back.
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    Set("LC_ALL", lcAll);
    Set("LC_MESSAGES", lcMessages);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  LocaleEnvironment(const LocaleEnvironment&) = delete;
  LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class SystemLanguageTest : public test::DeviceFixture {};

TEST_F(SystemLanguageTest, LocaleNamesGiveTheirLanguageCode) {
  struct Row {
    const char* locale;
    const char* code;
  };
  for (const Row& row : {Row{"ru_RU.UTF-8", "ru"}, Row{"en_US", "en"}, Row{"de_DE@euro", "de"},
                         Row{"pt-BR", "pt"}, Row{"RU", "ru"}, Row{"fil_PH.UTF-8", "fil"}, Row{"uk", "uk"},
                         Row{"C", ""}, Row{"POSIX", ""}, Row{"C.UTF-8", ""}, Row{"", ""}, Row{"12_AB", ""},
                         Row{"r", ""}, Row{"russian", ""}, Row{"r1_RU", ""}}) {
    SCOPED_TRACE(row.locale);
    EXPECT_EQ(LanguageCodeOfLocale(row.locale), row.code);
  }
}

TEST_F(SystemLanguageTest, EnvironmentIsReadInPosixOrder) {
  struct Row {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage language;
    const char* code;
  };
  for (const Row& row : {
           Row{"LANG alone", nullptr, nullptr, "ru_RU.UTF-8", SystemLanguage::Russian, "ru"},
           Row{"LC_MESSAGES over LANG", nullptr, "ru_RU.UTF-8", "en_US.UTF-8", SystemLanguage::Russian, "ru"},
           Row{"LC_ALL over both", "de_DE.UTF-8", "ru_RU", "ru_RU", SystemLanguage::Other, "de"},
           Row{"LC_ALL=C wins and is English", "C", nullptr, "ru_RU.UTF-8", SystemLanguage::English, "en"},
           Row{"empty values do not count", "", "", "ru_RU.UTF-8", SystemLanguage::Russian, "ru"},
           Row{"nothing set", nullptr, nullptr, nullptr, SystemLanguage::English, "en"},
           Row{"POSIX", nullptr, nullptr, "POSIX", SystemLanguage::English, "en"},
       }) {
    SCOPED_TRACE(row.name);
    LocaleEnvironment env(row.lcAll, row.lcMessages, row.lang);
    EXPECT_EQ(Language(), row.language);
    EXPECT_EQ(LanguageCode(), row.code);
  }
}

TEST_F(SystemLanguageTest, OverrideWinsUntilClearedOrReset) {
  LocaleEnvironment env(nullptr, nullptr, "en_US.UTF-8");
  ASSERT_EQ(Language(), SystemLanguage::English);

  EXPECT_TRUE(SetLanguageOverride("ru"));
  EXPECT_EQ(Language(), SystemLanguage::Russian);
  EXPECT_TRUE(SetLanguageOverride("de_DE.UTF-8"));
  EXPECT_EQ(Language(), SystemLanguage::Other);
  EXPECT_EQ(LanguageCode(), "de");

  EXPECT_TRUE(SetLanguageOverride(""));
  EXPECT_EQ(LanguageCode(), "en");

  EXPECT_TRUE(SetLanguageOverride("RU"));
  rt::ProcessStatics::ResetAll();
  EXPECT_EQ(Language(), SystemLanguage::English);
}

TEST_F(SystemLanguageTest, MalformedOverrideIsRefusedAndKeepsTheLanguage) {
  LocaleEnvironment env(nullptr, nullptr, "en_US.UTF-8");
  ASSERT_TRUE(SetLanguageOverride("ru"));
  for (const char* bad : {"1x", "C", "russian", "r"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(SetLanguageOverride(bad));
    EXPECT_TRUE(log.TakeError(std::string("language \"") + bad + "\" is not a language code"));
    EXPECT_EQ(Language(), SystemLanguage::Russian);
  }
}

}  // namespace
