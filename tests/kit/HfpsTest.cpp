#include "kit/Hfps.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace {

class HfpsTest : public test::UiFixture {
 protected:
  rt::Text& Label() {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Fps", {200, 60});
    rt::Text& text = rect.Owner().AddComponent<rt::Text>();
    rect.Owner().AddComponent<Hfps>();
    return text;
  }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
};

TEST_F(HfpsTest, ShowsNothingBeforeTheFirstMeasurementThenTheRoundedRate) {
  rt::Text& text = Label();
  Frames(14, 1.0 / 60);  // not a quarter second yet
  EXPECT_EQ(text.GetText(), "");
  Frames(2, 1.0 / 60);
  EXPECT_EQ(text.GetText(), "60");
}

TEST_F(HfpsTest, ASteadyRateReadsTheSameAtEveryMeasurement) {
  rt::Text& text = Label();
  for (int period = 0; period < 6; ++period) {
    Frames(16, 1.0 / 60);
    EXPECT_EQ(text.GetText(), "60") << "period " << period;
  }
}

TEST_F(HfpsTest, ARateOf59Point6IsShownAs60) {
  rt::Text& text = Label();
  const double dt = 1 / 59.6;
  Frames(16, dt);  // 16 / (16 / 59.6) = 59.6, measured when the time first passes 0.25 s
  EXPECT_EQ(text.GetText(), "60");
}

TEST_F(HfpsTest, StandsStillAtTimeScaleZeroKeepingTheLastValue) {
  rt::Text& text = Label();
  Frames(20, 1.0 / 30);
  ASSERT_EQ(text.GetText(), "30");
  rt::Time::SetTimeScale(0);
  Frames(200, 1.0 / 60);
  EXPECT_EQ(text.GetText(), "30");
}

TEST_F(HfpsTest, MeasuresAfreshOnEveryActivation) {
  rt::Text& text = Label();
  Frames(20, 1.0 / 30);
  text.Owner().SetActive(false);
  text.Owner().SetActive(true);
  Frames(1, 1.0 / 60);
  EXPECT_EQ(text.GetText(), "");
}

}  // namespace
