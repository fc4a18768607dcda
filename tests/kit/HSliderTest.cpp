#include "kit/HSlider.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/InputFixture.h"
#include "platform/ui/Slider.h"

namespace {

class HSliderTest : public test::InputFixture {
 protected:
  // A slider of the range 0.25..2 with an authored control value of 1, its model set before
  // creation as the options screen does.
  HSlider& MakeSlider(float model, const char* name = "speed") {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), name, {600, 100});
    rect.Owner().SetActive(false);
    rect.Owner().AddComponent<rt::Image>();  // the track the pointer hits
    rt::Slider& control = rect.Owner().AddComponent<rt::Slider>();
    control.minValue = 0.25f;
    control.maxValue = 2;
    control.SetValue(1);
    HSlider& s = rect.Owner().AddComponent<HSlider>();
    s.nameSlider = name;
    s.sliderValue.Set(model);
    rect.Owner().SetActive(true);
    return s;
  }
};

TEST_F(HSliderTest, TheModelReachesTheControlOnceThenTheControlDrivesTheModel) {
  HSlider& s = MakeSlider(1.0f);
  rt::Slider& control = *s.slider;
  EXPECT_FLOAT_EQ(control.Value(), 1);
  control.SetValue(1.4f);
  EXPECT_FLOAT_EQ(s.sliderValue.Value(), 1);  // reported at the next per-frame check
  Frame();
  EXPECT_FLOAT_EQ(s.sliderValue.Value(), 1.4f);
  s.sliderValue.Set(2);
  Frame();
  EXPECT_FLOAT_EQ(control.Value(), 1.4f);
  EXPECT_FLOAT_EQ(s.sliderValue.Value(), 2);  // the control has not changed, so nothing is reported
}

TEST_F(HSliderTest, ActivationReportsTheControlValueAtOnce) {
  HSlider& s = MakeSlider(0.5f);
  s.Owner().SetActive(false);
  s.sliderValue.Set(1.75f);
  s.Owner().SetActive(true);
  EXPECT_FLOAT_EQ(s.sliderValue.Value(), 0.5f);
}

TEST_F(HSliderTest, ATapOnTheTrackMovesTheValueThere) {
  HSlider& s = MakeSlider(1.0f);
  Tap({300, 0});  // the right end of a 600-wide track
  Frame();
  EXPECT_FLOAT_EQ(s.sliderValue.Value(), 2);
}

TEST_F(HSliderTest, AValueTheControlCannotShowIsReportedAndKeptInRange) {
  struct Row {
    const char* name;
    float model;
    float shown;
    const char* warning;
  };
  const Row rows[] = {
      {"above", 7, 2, "value 7 is outside 0.25..2; shown as 2"},
      {"below", 0, 0.25f, "value 0 is outside 0.25..2; shown as 0.25"},
      {"NaN", std::numeric_limits<float>::quiet_NaN(), 1, "value NaN cannot be shown; the slider stays at 1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HSlider& s = MakeSlider(r.model, r.name);
    EXPECT_TRUE(log.TakeWarning(r.warning));
    EXPECT_FLOAT_EQ(s.sliderValue.Value(), r.shown);  // the model follows the control at once
  }
}

TEST_F(HSliderTest, GetSliderFindsByExactNameAndNamesAMissingOne) {
  HSlider& s = MakeSlider(1);
  s.Owner().SetActive(false);
  EXPECT_EQ(HSlider::GetSlider("speed"), &s);
  EXPECT_EQ(HSlider::GetSlider("Speed"), nullptr);
  EXPECT_TRUE(log.TakeError("Слайдера с именем <b>Speed</b> не существует"));
}

}  // namespace
