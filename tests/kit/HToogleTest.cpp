#include "kit/HToogle.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/HSound.h"
#include "audio/SoundAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

class HToogleTest : public test::InputFixture {
 protected:
  // A toggle as the options screen has it: a track that takes the presses, a knob sliding from
  // x = -50 (off) to 50 (on) and two captions. Built inactive, then activated.
  HToogle& Toggle(const std::string& name, bool authoredOn, rt::SceneObject* parent = nullptr) {
    rt::UiRect& root =
        rt::UiBuilder::CreateRect(parent ? *parent : canvasObject(), name + "Toggle", {400, 120});
    root.Owner().SetActive(false);
    rt::Image& track = AddImage(root.Owner(), "Track", {200, 100});
    rt::UiRect& knob =
        rt::UiBuilder::CreateRect(track.Owner(), "Knob", {90, 90}, {authoredOn ? 50.0f : -50.0f, 0});
    rt::UiGroup& on =
        rt::UiBuilder::CreateRect(root.Owner(), "On", {100, 50}).Owner().AddComponent<rt::UiGroup>();
    rt::UiGroup& off =
        rt::UiBuilder::CreateRect(root.Owner(), "Off", {100, 50}).Owner().AddComponent<rt::UiGroup>();
    HToogle& t = root.Owner().AddComponent<HToogle>();
    t.nameToggle = name;
    t.isOn.Set(authoredOn);
    t.mainImage = &track;
    t.pickerRect = &knob;
    t.moveXRange = {-50, 50};
    t.textOnGroup = &on;
    t.textOffGroup = &off;
    root.Owner().SetActive(true);
    return t;
  }
  static float KnobX(HToogle& t) { return t.pickerRect->AnchoredPosition().x; }
  void Press(glm::vec2 at) {
    rt::Input::PointerDown(Screen(at));
    Frame();
  }
  void Release(glm::vec2 at) {
    rt::Input::PointerUp(Screen(at));
    Frame();
  }

  test::SoundAssets sounds{test::KitClips()};
};

TEST_F(HToogleTest, APressFlipsStoresAndSlidesTheKnobWithTheCaptions) {
  HToogle& t = Toggle("timer", true);
  Step(0.5);
  ASSERT_TRUE(t.isOn.Value());
  EXPECT_EQ(rt::Store::Current().GetInt("timer", -1), 1);
  EXPECT_FLOAT_EQ(KnobX(t), 50);

  Press({0, 0});  // a press is enough: no release yet
  EXPECT_FALSE(t.isOn.Value());
  EXPECT_EQ(rt::Store::Current().GetInt("timer", -1), 0);
  EXPECT_EQ(test::SoundingClips(), std::vector<std::string>{"back"});
  Step(0.15 - kFrame);  // half of the 0.3 s change
  EXPECT_GT(KnobX(t), -50);
  EXPECT_LT(KnobX(t), 50);
  EXPECT_GT(t.textOnGroup->Alpha(), 0);
  EXPECT_LT(t.textOffGroup->Alpha(), 1);
  Step(0.2);
  EXPECT_FLOAT_EQ(KnobX(t), -50);
  EXPECT_FLOAT_EQ(t.textOnGroup->Alpha(), 0);
  EXPECT_FLOAT_EQ(t.textOffGroup->Alpha(), 1);
  Release({0, 0});

  Press({0, 0});
  EXPECT_TRUE(t.isOn.Value());
  EXPECT_EQ(test::SoundingClips(), std::vector<std::string>{"click"});  // "back" has ended by now
}

TEST_F(HToogleTest, TheTweensCarryTheToggleNameAsTheirId) {
  HToogle& t = Toggle("sound", true);
  Step(0.5);
  t.isOn.Set(false);
  EXPECT_EQ(rt::Tweens::Kill("sound"), 3);
  Step(0.5);
  EXPECT_FLOAT_EQ(KnobX(t), 50);  // killed where it started
}

TEST_F(HToogleTest, TheStoredStateIsReadOnceOnCreation) {
  struct Row {
    const char* name;
    int stored;  // -1: no key
    bool authored;
    bool expected;
  };
  const Row rows[] = {
      {"no key keeps authored on", -1, true, true},
      {"no key keeps authored off", -1, false, false},
      {"5 reads as on", 5, false, true},
      {"0 reads as off", 0, true, false},
      {"negative reads as off", -3, true, false},
  };
  int i = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string key = fmt::format("t{}", i++);
    if (r.stored != -1 || std::string(r.name).find("negative") != std::string::npos)
      rt::Store::Current().SetInt(key, r.stored);
    HToogle& t = Toggle(key, r.authored);
    EXPECT_EQ(t.isOn.Value(), r.expected);
    rt::Store::Current().SetInt(key, r.expected ? 0 : 1);  // not read again
    t.Owner().SetActive(false);
    t.Owner().SetActive(true);
    EXPECT_EQ(t.isOn.Value(), r.expected);
  }
}

TEST_F(HToogleTest, StateChangesWhileInactiveAreShownAndStoredAtTheNextActivation) {
  HToogle& t = Toggle("sleep", false);
  t.Owner().SetActive(false);
  t.isOn.Set(true);
  EXPECT_EQ(rt::Store::Current().GetInt("sleep", -1), 0);
  Press({0, 0});
  EXPECT_TRUE(t.isOn.Value());  // an inactive toggle takes no presses
  t.Owner().SetActive(true);
  EXPECT_EQ(rt::Store::Current().GetInt("sleep", -1), 1);
}

TEST_F(HToogleTest, GetToggleSkipsTemplatesAndNamesAMissingOne) {
  HToogle& live = Toggle("sound", true);
  live.Owner().SetActive(false);
  EXPECT_EQ(HToogle::GetToggle("sound"), &live);  // inactive ones count

  Toggle("timer", true, &world().CreateTemplate("Stored"));
  EXPECT_EQ(HToogle::GetToggle("timer"), nullptr);
  EXPECT_TRUE(log.TakeError("Переключателя с именем <b>timer</b> не существует"));
  EXPECT_EQ(HToogle::GetToggle("Sound"), nullptr);
  EXPECT_TRUE(log.TakeError("Переключателя с именем <b>Sound</b> не существует"));
}

}  // namespace
