#include "kit/HButtonSwitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/HSound.h"
#include "audio/SoundAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputFixture.h"
#include "state/HPreferences.h"

namespace {

class HButtonSwitchTest : public test::InputFixture {
 protected:
  // A switch button at a canvas point, built inactive and activated after `type` and sprites.
  HButtonSwitch& Switch(HButtonSwitch::ButtonType type, std::vector<rt::SpritePtr> sprites,
                        glm::vec2 at = {0, 0}) {
    rt::Image& image = AddImage("switch", {200, 200}, at);
    image.Owner().SetActive(false);
    image.Owner().AddComponent<rt::Button>();
    HButtonSwitch& s = image.Owner().AddComponent<HButtonSwitch>();
    s.type = type;
    s.spriteList = std::move(sprites);
    image.Owner().SetActive(true);
    return s;
  }
  static rt::Image& ImageOf(HButtonSwitch& s) { return *s.Owner().GetComponent<rt::Image>(); }
  static rt::SpritePtr Sprite(const std::string& name) {
    return rt::Sprites::FromPixels(name, 1, 1, {255, 255, 255, 255});
  }

  test::SoundAssets sounds{{{"click", 0.25}, {"back", 0.25}, {"Back", 0.25}}};
};

TEST_F(HButtonSwitchTest, SoundSwitchWithTwoSpritesShowsAndFlipsThePreference) {
  HButtonSwitch& s = Switch(HButtonSwitch::ButtonType::sound, {Sprite("off"), Sprite("on")});
  ASSERT_TRUE(HPreferences::soundEnabled().Value());
  EXPECT_EQ(ImageOf(s).sprite->Name(), "on");

  Tap({0, 0});
  EXPECT_FALSE(HPreferences::soundEnabled().Value());
  EXPECT_EQ(rt::Store::Current().GetInt("SoundEnabled", -1), 0);
  EXPECT_EQ(ImageOf(s).sprite->Name(), "off");
  EXPECT_EQ(test::SoundingClips(), std::vector<std::string>{"Back"});  // capital B, not the "back" tap sound

  Tap({0, 0});
  EXPECT_TRUE(HPreferences::soundEnabled().Value());
  EXPECT_EQ(ImageOf(s).sprite->Name(), "on");
}

TEST_F(HButtonSwitchTest, WithoutTwoSpritesTheTintShowsTheState) {
  HButtonSwitch& s = Switch(HButtonSwitch::ButtonType::music, {Sprite("only")});
  EXPECT_EQ(ImageOf(s).color, rt::Color(1, 1, 1, 1));
  Tap({0, 0});
  Frame();
  EXPECT_FALSE(HPreferences::musicEnabled().Value());
  EXPECT_EQ(ImageOf(s).color, rt::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(test::SoundingClips(), std::vector<std::string>{"Back"});
  Tap({0, 0});
  EXPECT_EQ(test::SoundingClips(), (std::vector<std::string>{"Back", "click"}));
}

TEST_F(HButtonSwitchTest, EachTypeSwitchesItsOwnPreference) {
  struct Row {
    HButtonSwitch::ButtonType type;
    rt::ReactiveValue<bool>& (*preference)();
  };
  const Row rows[] = {
      {HButtonSwitch::ButtonType::sound, &HPreferences::soundEnabled},
      {HButtonSwitch::ButtonType::camera, &HPreferences::cameraEnabled},
      {HButtonSwitch::ButtonType::vibro, &HPreferences::vibrationEnabled},
      {HButtonSwitch::ButtonType::light, &HPreferences::lightEnabled},
      {HButtonSwitch::ButtonType::music, &HPreferences::musicEnabled},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    HButtonSwitch& s = Switch(r.type, {});
    const bool before = r.preference().Value();
    Tap({0, 0});
    EXPECT_EQ(r.preference().Value(), !before);
    s.Owner().Destroy();
    Frame();
  }
}

TEST_F(HButtonSwitchTest, CameraOnTurnsLightOffAndTheLightSwitchShowsItAtOnce) {
  Switch(HButtonSwitch::ButtonType::camera, {}, {-300, 0});
  HButtonSwitch& light = Switch(HButtonSwitch::ButtonType::light, {}, {300, 0});
  ASSERT_TRUE(HPreferences::lightEnabled().Value());
  Tap({-300, 0});
  EXPECT_TRUE(HPreferences::cameraEnabled().Value());
  EXPECT_FALSE(HPreferences::lightEnabled().Value());
  EXPECT_EQ(ImageOf(light).color, rt::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(HButtonSwitchTest, ADeactivatedSwitchNeitherFlipsNorFollows) {
  HButtonSwitch& s = Switch(HButtonSwitch::ButtonType::sound, {Sprite("off"), Sprite("on")});
  s.Owner().SetActive(false);
  HPreferences::soundEnabled().Set(false);
  EXPECT_EQ(ImageOf(s).sprite->Name(), "on");
  s.Owner().SetActive(true);
  EXPECT_EQ(ImageOf(s).sprite->Name(), "off");  // the look catches up on activation
}

TEST_F(HButtonSwitchTest, ATypeOutsideTheFiveBindsNothing) {
  HButtonSwitch& s = Switch(static_cast<HButtonSwitch::ButtonType>(7), {Sprite("off"), Sprite("on")});
  Tap({0, 0});
  EXPECT_TRUE(HPreferences::soundEnabled().Value());
  EXPECT_EQ(ImageOf(s).sprite, nullptr);
  EXPECT_TRUE(test::SoundingClips().empty());
}

}  // namespace
