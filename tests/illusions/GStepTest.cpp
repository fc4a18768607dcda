#include <gtest/gtest.h>

#include <cmath>

#include "illusions/GStep.h"
#include "platform/ui/UiFixture.h"
#include "state/HPreferences.h"

namespace {

class GStepTest : public test::UiFixture {
 protected:
  // An inactive illusion object holding one picture at (5, 7) and two frame objects, A shown.
  GStepTest()
      : illusion(rt::UiBuilder::CreateRect(canvasObject(), "Illusion", {1080, 1920}).Owner()),
        picture(rt::UiBuilder::CreateRect(illusion, "Picture", {200, 100}, {5, 7})),
        a(rt::UiBuilder::CreateRect(illusion, "A", {10, 10}).Owner()),
        b(rt::UiBuilder::CreateRect(illusion, "B", {10, 10}).Owner()) {
    illusion.SetActive(false);
    b.SetActive(false);
    HPreferences::speedMain().Set(1);
  }
  GStep::StepSet& Add(GStep::StepSet set) {
    GStep& g =
        illusion.GetComponent<GStep>() ? *illusion.GetComponent<GStep>() : illusion.AddComponent<GStep>();
    g.steps.push_back(std::move(set));
    return g.steps.back();
  }
  GStep::StepSet Turning(float angle, int count, float seconds, bool fixedRate = false) {
    GStep::StepSet s;
    s.rect = picture;
    s.angle = angle;
    s.count = count;
    s.seconds = seconds;
    s.fixedRate = fixedRate;
    return s;
  }
  float Angle() const {  // -180..180, positive counter-clockwise
    const float z = picture.GetTransform().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  glm::vec3 Pos() const { return picture.GetTransform().LocalPosition(); }

  rt::SceneObject& illusion;
  rt::UiRect& picture;
  rt::SceneObject& a;
  rt::SceneObject& b;
};

TEST_F(GStepTest, TurnsOneStepPerIntervalOverSpeedAndWrapsAfterCount) {
  // The lilac chaser's ring: 30 degrees clockwise every 0.1 s at speed 1, twelve steps a turn.
  struct Row {
    float speed;
    double interval;
  };
  for (const Row row : {Row{1, 0.1}, Row{2, 0.05}, Row{0.5f, 0.2}}) {
    SCOPED_TRACE(row.speed);
    HPreferences::speedMain().Set(row.speed);
    Add(Turning(-30, 12, 0.1f));
    illusion.SetActive(true);
    world().StepFor(row.interval * 0.5);
    EXPECT_NEAR(Angle(), 0, 1e-3);
    world().StepFor(row.interval * 0.6);  // just past the first step
    EXPECT_NEAR(Angle(), -30, 1e-3);
    world().StepFor(row.interval * 2);
    EXPECT_NEAR(Angle(), -90, 1e-3);
    world().StepFor(row.interval * 9);  // twelve steps: the pose starts again
    EXPECT_NEAR(Angle(), 0, 1e-3);
    illusion.SetActive(false);
    EXPECT_NEAR(Angle(), 0, 1e-3);
    illusion.GetComponent<GStep>()->steps.clear();
  }
}

TEST_F(GStepTest, AFixedRateStepsEveryFrameWhateverTheSpeed) {
  for (const float speed : {0.25f, 2.0f}) {
    SCOPED_TRACE(speed);
    HPreferences::speedMain().Set(speed);
    Add(Turning(15, 0, 1.0f / 60, true));
    illusion.SetActive(true);
    for (int frame = 1; frame <= 600; ++frame) {
      world().Step(1.0 / 60);
      const float want = static_cast<float>(std::remainder(15.0 * frame, 360.0));
      ASSERT_NEAR(std::remainder(Angle() - want, 360.0f), 0, 1e-2) << "frame " << frame;
    }
    illusion.SetActive(false);
    EXPECT_NEAR(Angle(), 0, 1e-3);
    illusion.GetComponent<GStep>()->steps.clear();
  }
}

TEST_F(GStepTest, FramesShowOneAtATimeANullShowsNoneAndDeactivationRestoresThem) {
  // Reverse phi's band: 8 steps of 10 units, its negative shown on every other step.
  GStep::StepSet s;
  s.rect = picture;
  s.move = {10, 0};
  s.count = 8;
  s.frames = {rt::Ref<rt::SceneObject>(a), rt::Ref<rt::SceneObject>(), rt::Ref<rt::SceneObject>(b)};
  s.seconds = 0.5f;
  Add(std::move(s));
  illusion.SetActive(true);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  world().StepFor(0.5);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_FLOAT_EQ(Pos().x, 15);
  world().StepFor(0.5);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  world().StepFor(0.5);
  EXPECT_TRUE(a.ActiveSelf());
  world().StepFor(2.5);  // step 8: back at the start
  EXPECT_FLOAT_EQ(Pos().x, 5);
  EXPECT_FLOAT_EQ(Pos().y, 7);
  world().StepFor(0.5);
  illusion.SetActive(false);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_FALSE(b.ActiveSelf());
  EXPECT_FLOAT_EQ(Pos().x, 5);
}

TEST_F(GStepTest, NothingStepsAtTimeScaleZeroABadSpeedOrABadInterval) {
  Add(Turning(-30, 12, 0.1f));
  Add(Turning(-30, 12, 0));  // never steps: no interval
  illusion.SetActive(true);
  world().SetTimeScale(0);
  world().StepFor(1);
  EXPECT_NEAR(Angle(), 0, 1e-3);
  world().SetTimeScale(1);
  HPreferences::speedMain().Set(std::nanf(""));
  world().StepFor(1);
  EXPECT_NEAR(Angle(), 0, 1e-3);
  HPreferences::speedMain().Set(1);
  world().StepFor(0.15);
  EXPECT_NEAR(Angle(), -30, 1e-3);
}

}  // namespace
