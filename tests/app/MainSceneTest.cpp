// Flows on the app's real main scene, driven by taps and the Back key as a user gives them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/LoadScreen.h"
#include "app/MainSceneFixture.h"
#include "app/StartScreen.h"
#include "audio/HSound.h"
#include "platform/core/Assets.h"
#include "platform/core/ProcessStatics.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/HPreferences.h"
#include "state/Setting.h"
#include "support/TempAssetDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::MainSceneFixture;

class MainSceneTest : public MainSceneFixture {
 protected:
  // A copy of the app's scene, templates and config assets (the pictures linked, not copied) with
  // one JSON file changed by `edit`.
  fs::path EditedAssets(const std::string& relative, const std::function<void(json&)>& edit) {
    const fs::path from = rt::Assets::Dir();
    for (const char* folder : {"scenes", "templates", "config"})
      for (const auto& entry : fs::directory_iterator(from / folder)) {
        std::ifstream in(entry.path());
        assets_.Write(std::string(folder) + "/" + entry.path().filename().string(),
                      std::string(std::istreambuf_iterator<char>(in), {}));
      }
    fs::create_directory_symlink(from / "sprites", assets_.Path() / "sprites");
    std::ifstream in(assets_.Path() / relative);
    json doc = json::parse(in);
    edit(doc);
    assets_.Write(relative, doc.dump(2));
    return assets_.Path();
  }
  // The authored component of `type` on the named root object of a scene document.
  static json& RootComponent(json& scene, const std::string& object, const std::string& type) {
    for (json& o : scene["objects"])
      if (o["name"] == object)
        for (json& c : o["components"])
          if (c["type"] == type) return c;
    throw std::runtime_error("no " + type + " on " + object);
  }

  // A member, so the edited folder is still there while the scene loaded from it runs.
  test::TempAssetDir assets_;
};

TEST_F(MainSceneTest, OpensOnTheStartScreenBehindTheLoadingOverlay) {
  ASSERT_TRUE(LoadMain());
  Frame();
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("Choose"));
  EXPECT_FALSE(Shown("Play"));
  EXPECT_TRUE(Shown("Loading"));
  // 75 frames after the first one make 76/60 = 1.27 s, about half of a fill lasting 2.5 s; the 78
  // frames of the next Run reach 2.57 s, just past its end.
  Run(1.25);
  Shot("loading");
  auto* bar = Find("Fill")->GetComponent<rt::Image>();
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
  Run(1.3);
  EXPECT_FALSE(Shown("Loading"));
  Shot("start");
  // The default of -1 tells a stored 0 from a key that was never written; the 7 below does the
  // same.
  EXPECT_EQ(rt::Store::Current().GetInt("coin", -1), 0);
  EXPECT_TRUE(rt::Store::Current().HasKey("version"));
  EXPECT_EQ(rt::Store::Current().GetInt("0_0_3"), 1);     // priced items start locked
  EXPECT_EQ(rt::Store::Current().GetInt("0_0_1", 7), 0);  // free ones open
}

TEST_F(MainSceneTest, PlaySlidesToChooseAndBackReturns) {
  ASSERT_TRUE(LoadMain());
  Run(2.6);
  ASSERT_TRUE(Tap("play"));
  Run(0.4);
  EXPECT_FALSE(Shown("Start"));
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_TRUE(Screen("Choose").interactable);
  Run(0.6);
  Shot("choose");

  ASSERT_TRUE(Tap(CentredChoose()));  // the first card, free
  Run(0.4);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_FALSE(Shown("Choose"));
  Shot("play");

  PressBack();
  Run(0.4);
  EXPECT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Shown("Play"));

  PressBack();
  Run(0.4);
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("Choose"));
  EXPECT_FALSE(world().QuitRequested());
  PressBack();
  EXPECT_TRUE(world().QuitRequested());
}

TEST_F(MainSceneTest, InfoOpensAndCloses) {
  ASSERT_TRUE(LoadMain());
  Run(2.6);
  ASSERT_TRUE(Tap("info"));
  Run(0.3);
  EXPECT_TRUE(Shown("Info"));
  Shot("info");
  ASSERT_TRUE(Tap("info_close"));
  Frame();
  // Find skips objects pending destruction, so null means the popup was destroyed and not just
  // hidden.
  EXPECT_EQ(Find("Info"), nullptr);
}

TEST_F(MainSceneTest, MoreAndPolicyRecordTheirAddresses) {
  ASSERT_TRUE(LoadMain());
  Run(2.6);
  ASSERT_TRUE(Tap("more"));
  ASSERT_TRUE(Tap("policy"));
  // The whole list is compared, so the order of the taps counts and neither may record twice.
  EXPECT_EQ(rt::Device::RecordedUrls(),
            (std::vector<std::string>{"market://search?q=pub:Hollowbrook",
                                      "https://hollowbrook.github.io/illusions/privacy-policy.html"}));
}

// On a desktop, which opens web addresses only: "More apps" opens the store's web page; where no
// address opens at all, the user is told, in the device's language.
TEST_F(MainSceneTest, ALinkTheDeviceCannotOpenOpensItsWebFormElseSaysSo) {
  std::vector<std::string> opened;
  rt::Device::SetUrlHandler([&](const std::string& url) {
    if (!url.starts_with("https:")) return false;
    opened.push_back(url);
    return true;
  });
  ASSERT_TRUE(LoadMain());
  Run(2.6);
  ASSERT_TRUE(Tap("more"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/search?q=pub:Hollowbrook"}));
  EXPECT_EQ(Find("Message")->GetComponent<rt::Text>()->GetText(), "");

  for (const auto& [language, words] :
       {std::pair{"en", "Could not open the link"}, std::pair{"ru", "Не удалось открыть ссылку"}}) {
    SCOPED_TRACE(language);
    RestartProcess();
    ASSERT_TRUE(rt::Device::SetLanguageOverride(language));
    rt::Device::SetUrlHandler([](const std::string&) { return false; });  // no browser either
    ASSERT_TRUE(LoadMain());
    Run(2.6);
    ASSERT_TRUE(Tap("more"));
    EXPECT_EQ(Find("Message")->GetComponent<rt::Text>()->GetText(), words);
  }
}

// Bad authoring of the scene's own files: one clear error, and no crash.
TEST_F(MainSceneTest, TwoScreensAreReportedAndNavigationDoesNothing) {
  ASSERT_TRUE(LoadMain(EditedAssets("scenes/main.json", [](json& scene) {
    // Two plain strings in braces become a JSON array, here one screen short of the three.
    RootComponent(scene, "Navigator", "StartScreen")["screenGroup"] = {"Canvas/Start", "Canvas/Choose"};
  })));
  EXPECT_TRUE(log.TakeError("StartScreen on \"Navigator\": field \"screenGroup\" holds 2 screen(s)"));
  Run(2.6);
  ASSERT_TRUE(Tap("play"));
  Run(0.4);
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("Choose"));
}

TEST_F(MainSceneTest, AMissingTemplateFailsTheLoadNamingTheField) {
  EXPECT_FALSE(LoadMain(EditedAssets("scenes/main.json", [](json& scene) {
    RootComponent(scene, "Navigator", "StartScreen")["infoTemplate"] = {{"template", "NoSuchPopup"}};
  })));
  EXPECT_TRUE(log.TakeError("assets/scenes/main.json: /Navigator:StartScreen/infoTemplate"));
  EXPECT_TRUE(log.TakeError("scene \"main\" failed to build"));
  EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
  EXPECT_EQ(StartScreen::Inst(), nullptr);  // nothing of the file was half-loaded
}

TEST_F(MainSceneTest, AnEmptyAccountListIsReportedAndOpensNothing) {
  ASSERT_TRUE(LoadMain(
      EditedAssets("config/AccountBase.json", [](json& asset) { asset["accounts"] = json::array(); })));
  Run(2.6);
  ASSERT_TRUE(Tap("more"));
  EXPECT_TRUE(log.TakeError("AccountBase: \"accounts\" is empty"));
  EXPECT_TRUE(log.TakeError("Не заданн аккаунт"));
  EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
  EXPECT_TRUE(rt::Device::RecordedUrls().empty());
  EXPECT_TRUE(Shown("Start"));
}

// The store file outlives the process: coins and preferences are there at the next start.
TEST_F(MainSceneTest, CoinsAndPreferencesSurviveARestart) {
  test::TempAssetDir dataDir;
  rt::Store::Install(rt::SqliteStore::Open(dataDir.Path()));
  ASSERT_TRUE(LoadMain());
  Run(0.1);
  Setting::Inst()->coin.Set(120);
  HPreferences::sleepEnabled().Set(true);
  HPreferences::speedMain().Set(0.5f);

  // A new process: statics reset, a fresh world, the same store file.
  RestartProcess();
  rt::Store::Install(rt::SqliteStore::Open(dataDir.Path()));
  ASSERT_TRUE(LoadMain());
  Run(0.1);
  EXPECT_EQ(Setting::Inst()->coin.Value(), 120);
  EXPECT_TRUE(HPreferences::sleepEnabled().Value());
  EXPECT_EQ(rt::Device::CurrentScreenSleep(), rt::ScreenSleep::FollowSystem);
  EXPECT_EQ(HPreferences::speedMain().Value(), 0.5f);
  EXPECT_EQ(rt::Store::Current().GetInt("0_0_3"), 1);  // not seeded again
}

}  // namespace
