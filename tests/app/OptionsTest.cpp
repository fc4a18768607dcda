// The choose screen's options and the play screen's sound switch on the app's real main scene.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/MainSceneFixture.h"
#include "kit/HSlider.h"
#include "kit/HToogle.h"
#include "platform/core/ProcessStatics.h"
#include "platform/device/ScreenSleep.h"
#include "platform/device/SystemLanguage.h"
#include "platform/store/Store.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "state/HPreferences.h"

namespace {

// The helpers look their widgets up by name at each call, so a test opens the choose screen before
// it uses them. Stored values a test wants to see there are set before OpenChoose, because the
// screen takes them up as it opens.
class OptionsTest : public test::MainSceneFixture {
 protected:
  // Past the loading overlay, then to the choose screen the way a user goes.
  void OpenChoose() {
    // An ASSERT_ returns from the function it stands in, so this helper has to be void, and each
    // step is checked before the next one builds on it.
    ASSERT_TRUE(LoadMain());
    Run(2.6);
    ASSERT_TRUE(Tap("play"));
    Run(0.5);
    ASSERT_TRUE(Shown("Choose"));
  }
  // Reads what the widget shows, not the preference behind it, so a test can catch the two apart.
  bool Toggle(const char* name) { return HToogle::GetToggle(name)->isOn.Value(); }
  rt::Slider& SpeedControl() { return *HSlider::GetSlider("speed")->slider; }
  std::string SpeedShown() { return Find("SpeedValue")->GetComponent<rt::Text>()->GetText(); }
  // Taps the slider's track where it shows `value` (its range is 0.25..2).
  void TapSpeed(float value) {
    const rt::UiRect& area = *Find("HandleArea")->GetComponent<rt::UiRect>();
    const auto corners = area.WorldCorners();
    // Turns the value into a share of the track: 0.25 gives 0, 0.5 gives 0.5 - 0.25 = 0.25 over
    // 1.75, about 0.14, and 2 gives 1.
    const float t = (value - 0.25f) / 1.75f;
    // Goes along the track from corner 0 towards corner 3 by that share, and half way towards
    // corner 1, so the tap lands on the middle line of the track.
    const glm::vec3 at = corners[0] + (corners[3] - corners[0]) * t + (corners[1] - corners[0]) * 0.5f;
    const glm::vec2 screen = glm::vec2(rt::Camera::Main()->WorldToScreenPoint(at));
    // Press and release are sent without a frame between them; the callers run a frame before they
    // read the result.
    rt::Input::PointerDown(screen);
    rt::Input::PointerUp(screen);
  }
};

TEST_F(OptionsTest, TheWidgetsShowTheStoredPreferences) {
  rt::KeyValueStore& store = rt::Store::Current();
  // The three switches are stored opposite to the state the tap test starts from, so a screen that
  // ignored the store and showed its defaults would fail here.
  store.SetInt("SoundEnabled", 0);
  store.SetInt("SleepEnabled", 1);
  store.SetFloat("SpeedMain", 1.5f);
  store.SetInt("TimerEnabled", 0);
  OpenChoose();
  EXPECT_FALSE(Toggle("sound"));
  EXPECT_TRUE(Toggle("sleep"));
  EXPECT_FALSE(Toggle("timer"));
  // One value is read at three places: the wrapper's observable, the slider it drives and the text
  // beside it.
  EXPECT_FLOAT_EQ(HSlider::GetSlider("speed")->sliderValue.Value(), 1.5f);
  EXPECT_FLOAT_EQ(SpeedControl().Value(), 1.5f);
  EXPECT_EQ(SpeedShown(), "1.5x");
  // The toggles' own copies follow what they show.
  EXPECT_EQ(store.GetInt("sound", -1), 0);
  EXPECT_EQ(store.GetInt("sleep", -1), 1);
}

TEST_F(OptionsTest, ATapOnAToggleReachesThePreferenceAndTheStoreAtOnce) {
  OpenChoose();
  ASSERT_TRUE(HPreferences::timerEnabled().Value());
  ASSERT_TRUE(Tap("timer"));
  EXPECT_FALSE(HPreferences::timerEnabled().Value());
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(rt::Store::Current().GetInt("TimerEnabled", -1), 0);
  ASSERT_TRUE(Tap("sleep"));
  EXPECT_TRUE(HPreferences::sleepEnabled().Value());
  EXPECT_EQ(rt::Store::Current().GetInt("SleepEnabled", -1), 1);
  ASSERT_TRUE(Tap("sound"));
  EXPECT_FALSE(HPreferences::soundEnabled().Value());
}

// The screen option says what it does, and what it shows is what happens: its caption is "on"
// exactly while the screen is kept awake (the stored preference, "SleepEnabled" 0, keeps its
// meaning).
TEST_F(OptionsTest, TheScreenOptionSaysWhatItDoes) {
  struct Words {
    const char* language;
    const char* title;
    const char* on;
    const char* off;
  };
  for (const Words& w :
       {Words{"en", "Keep screen on", "ON", "OFF"}, Words{"ru", "Не гасить экран", "ВКЛ", "ВЫКЛ"}}) {
    SCOPED_TRACE(w.language);
    // The first language's round ends with "SleepEnabled" at 1; without a new start the second
    // round would fail its check that the preference is off.
    RestartProcess();
    ASSERT_TRUE(rt::Device::SetLanguageOverride(w.language));
    OpenChoose();
    const rt::Transform& option = Find("sleep")->GetTransform();
    // Joins the captions that are more than half opaque. With both visible it gives "ONOFF" and
    // with neither an empty string, so either mistake fails the comparison.
    auto caption = [&] {
      std::string shown;
      for (const char* name : {"Track/On", "Track/Off"})
        if (option.Find(name)->Owner().GetComponent<rt::UiGroup>()->Alpha() > 0.5f)
          shown += option.Find(name)->Owner().GetComponent<rt::Text>()->GetText();
      return shown;
    };
    EXPECT_EQ(option.Find("Title")->Owner().GetComponent<rt::Text>()->GetText(), w.title);
    ASSERT_FALSE(HPreferences::sleepEnabled().Value());
    // The preference is about letting the screen sleep and the option about keeping it on, so a
    // preference of false goes with the caption "ON".
    EXPECT_EQ(rt::Device::CurrentScreenSleep(), rt::ScreenSleep::Never);
    EXPECT_EQ(caption(), w.on);
    ASSERT_TRUE(Tap("sleep"));
    Run(0.5);
    EXPECT_EQ(rt::Store::Current().GetInt("SleepEnabled", -1), 1);
    EXPECT_NE(rt::Device::CurrentScreenSleep(), rt::ScreenSleep::Never);
    EXPECT_EQ(caption(), w.off);
  }
}

TEST_F(OptionsTest, MovingTheSliderSetsTheSpeedInTheFrameItReports) {
  OpenChoose();
  TapSpeed(0.5f);
  Frame();
  // A tap lands on a point of the screen and hits 0.5 only nearly. What the slider reports is
  // therefore read once, and the preference and the store must equal exactly that.
  const float shown = HSlider::GetSlider("speed")->sliderValue.Value();
  EXPECT_NEAR(shown, 0.5f, 0.01f);
  EXPECT_EQ(HPreferences::speedMain().Value(), shown);
  EXPECT_EQ(rt::Store::Current().GetFloat("SpeedMain", -1), shown);
  EXPECT_EQ(SpeedShown(), "0.5x");
}

// Normal speed is easy to find again: near 1x the slider snaps to it, a little further it does not.
TEST_F(OptionsTest, TheSpeedSliderSnapsToNormalSpeedNearIt) {
  OpenChoose();
  for (float near : {1.08f, 0.93f}) {
    // Moves away from 1x first; otherwise a value left there by the previous round would pass for
    // a snap.
    TapSpeed(0.5f);
    Frame();
    TapSpeed(near);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(HPreferences::speedMain().Value(), 1.0f) << near;
    EXPECT_EQ(SpeedShown(), "1x");
  }
  // The first two taps are 0.08 and 0.07 away from 1 and snap; this one is 0.2 away and must stay.
  // The tolerance of 0.02 is too small to let a snapped 1 through.
  TapSpeed(1.2f);
  Frame();
  Frame();
  EXPECT_NEAR(HPreferences::speedMain().Value(), 1.2f, 0.02f);
}

TEST_F(OptionsTest, ChangesMadeWhileTheScreenIsHiddenShowAtItsNextActivation) {
  OpenChoose();
  PressBack();
  Run(0.5);
  ASSERT_FALSE(Shown("Choose"));
  // Set through the preferences, not the widgets, as a change from another screen would be.
  HPreferences::soundEnabled().Set(false);
  HPreferences::timerEnabled().Set(false);
  EXPECT_TRUE(Toggle("sound"));  // not bound while hidden
  ASSERT_TRUE(Tap("play"));
  Run(0.5);
  EXPECT_FALSE(Toggle("sound"));
  EXPECT_FALSE(Toggle("timer"));
  EXPECT_EQ(rt::Store::Current().GetInt("timer", -1), 0);
}

TEST_F(OptionsTest, AHandEditedSpeedIsShownInRangeWithAWarningAndRepaired) {
  struct Row {
    const char* name;
    float stored;
    float shown;
    const char* warning;
  };
  // A number outside the range goes to the nearer end. NaN has no nearer end, as its comparisons
  // with both are false, so it is shown as normal speed, 1.
  const Row rows[] = {
      {"too fast", 7, 2, "HSlider \"speed\": value 7 is outside 0.25..2; shown as 2"},
      {"stopped", 0, 0.25f, "HSlider \"speed\": value 0 is outside 0.25..2; shown as 0.25"},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 1, "HSlider \"speed\": value NaN cannot be shown"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    RestartProcess();
    rt::Store::Current().SetFloat("SpeedMain", r.stored);
    OpenChoose();
    EXPECT_TRUE(log.TakeWarning(r.warning));
    EXPECT_FLOAT_EQ(SpeedControl().Value(), r.shown);
    EXPECT_FLOAT_EQ(HPreferences::speedMain().Value(), r.shown);
    // The store is read as well, since the correction must replace the bad value there and not
    // just on the screen.
    EXPECT_FLOAT_EQ(rt::Store::Current().GetFloat("SpeedMain", -1), r.shown);
  }
}

TEST_F(OptionsTest, ThePlayScreensSoundSwitchMutesAndTheOptionFollows) {
  OpenChoose();
  ASSERT_TRUE(Tap(CentredChoose()));
  Run(0.5);
  ASSERT_TRUE(Shown("Play"));
  rt::SceneObject* soundSwitch = nullptr;
  // Looks only among the play screen's own children, because the choose screen has an object named
  // "sound" too.
  for (auto& child : Find("Play")->Children())
    if (child->Name() == "sound") soundSwitch = child.get();
  ASSERT_NE(soundSwitch, nullptr);
  const auto point = rt::Input::ScreenPointOf(*soundSwitch);
  ASSERT_TRUE(point);
  rt::Input::PointerDown(*point);
  // The press gets a frame of its own before the release.
  Frame();
  rt::Input::PointerUp(*point);
  Frame();
  EXPECT_FALSE(HPreferences::soundEnabled().Value());
  EXPECT_EQ(soundSwitch->Children()[0]->GetComponent<rt::Image>()->sprite->Name(), "sprites/icon_sound_off");
  PressBack();
  Run(0.5);
  ASSERT_TRUE(Shown("Choose"));
  EXPECT_FALSE(Toggle("sound"));
}

}  // namespace
