// Flows on the app's real main scene, driven by taps and the Back key as a user gives them.

#include <gtest/gtest.h>

#include "app/LoadScreen.h"
#include "app/MainSceneFixture.h"
#include "app/StartScreen.h"
#include "audio/HSound.h"
#include "platform/device/OpenUrl.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "state/Setting.h"

namespace {

using test::MainSceneFixture;

class MainSceneTest : public MainSceneFixture {};

TEST_F(MainSceneTest, OpensOnTheStartScreenBehindTheLoadingOverlay) {
  ASSERT_TRUE(LoadMain());
  Frame();
  EXPECT_TRUE(Shown("Start"));
  EXPECT_FALSE(Shown("Choose"));
  EXPECT_FALSE(Shown("Play"));
  EXPECT_TRUE(Shown("Loading"));
  Run(1.25);
  Shot("loading");
  auto* bar = Find("Fill")->GetComponent<rt::Image>();
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 0.02f);
  Run(1.3);
  EXPECT_FALSE(Shown("Loading"));
  Shot("start");
  EXPECT_EQ(rt::Store::Current().GetInt("coin", -1), 0);
  EXPECT_TRUE(rt::Store::Current().HasKey("version"));
  EXPECT_EQ(rt::Store::Current().GetInt("0_0_3"), 1);  // priced items start locked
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

  ASSERT_TRUE(Tap("choose"));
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
  EXPECT_EQ(Find("Info"), nullptr);
}

TEST_F(MainSceneTest, MoreAndPolicyRecordTheirAddresses) {
  ASSERT_TRUE(LoadMain());
  Run(2.6);
  ASSERT_TRUE(Tap("more"));
  ASSERT_TRUE(Tap("policy"));
  EXPECT_EQ(rt::Device::RecordedUrls(),
            (std::vector<std::string>{"market://search?q=pub:Hollowbrook",
                                      "https://hollowbrook.github.io/illusions/privacy-policy.html"}));
}

}  // namespace
